/*
 * Gives a test its own directory, with helpers that build paths below it and read, write or look
 * for files there.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh directory under $TMPDIR (or /tmp), removed with its content at the end of the test.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/glamzy-test-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so pattern then holds the real name, and the added
        // slash lets operator/ just append. On failure path_ is empty and the destructor removes
        // nothing.
        path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    // The destructor of a copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    void write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ + name, std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return access((path_ + name).c_str(), F_OK) == 0; }

private:
    std::string path_;
};
