#pragma once

#include <jni.h>

#include <jansson.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A JVM over the host jar, shared by every test of the process (a process can start only one).
namespace javahost {

JNIEnv* env();
// Binds the test's stand-ins for the library's callbacks (done once when the VM starts).
void bindNatives(JNIEnv* e);
jclass findClass(const char* path);

// One JNI argument of a table row.
struct Arg {
    enum Kind { Int, Long, Text, Null } kind;
    long long number = 0;
    std::string text;
    static Arg i(int v) { return {Int, v, {}}; }
    static Arg l(long long v) { return {Long, v, {}}; }
    static Arg s(std::string v) { return {Text, 0, std::move(v)}; }
    static Arg null() { return {Null, 0, {}}; }
};

// Calls a static method by class path, name and signature; the result widened to long long
// (booleans 0 or 1), or the text of a String result in *text (null result: *isNull).
long long callStatic(const char* cls, const char* method, const char* sig,
                     const std::vector<Arg>& args, std::string* text = nullptr,
                     bool* isNull = nullptr);

void setGameSeconds(double seconds);
// DesktopHost.configure; nullptr arguments become Java nulls.
void configure(const char* dataDir, const char* backendUrl, const char* signedIn,
               const char* adsFile);
void shutdown();

// A fresh empty directory under the system temp directory.
std::string makeTempDir();
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

// Opens a trace file in a fresh directory; lines() parses what has been written since.
class TraceFile {
public:
    TraceFile();
    ~TraceFile();
    const std::string& path() const { return path_; }
    std::vector<json_t*> lines(); // owned by this object
    std::string text() const { return readFile(path_); }

private:
    std::string path_;
    std::vector<json_t*> parsed_;
};

// Callbacks the host sent into the "library", as bound by RegisterNatives in this test program.
struct Callback {
    std::string call; // e.g. "interstitialFailedToLoad(8,game_start)"
    std::thread::id thread;
};

class Callbacks {
public:
    static void clear();
    static std::vector<Callback> all();
    // Waits (generously) until a callback equal to call has arrived; false on timeout.
    static bool waitFor(const std::string& call,
                        std::chrono::seconds timeout = std::chrono::seconds(20));
    static void record(std::string call);
};

} // namespace javahost
