#pragma once

#include <string>

namespace engine {

// Builds one JSON text: objects, arrays, escaped strings, finite numbers. Commas are placed as
// values follow one another; the caller keeps the nesting balanced.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const char* name);
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text);
    JsonWriter& value(double number);
    JsonWriter& value(int number);
    JsonWriter& value(long long number);
    JsonWriter& value(bool flag);
    // Inserts a JSON text as it is (the game's state object); invalid or empty text gives null.
    JsonWriter& raw(const std::string& json);

    const std::string& text() const { return out_; }

private:
    void separate();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    std::string out_;
    bool needComma_ = false;
};

// A quick shape check for text handed in from outside: starts with '{' and ends with '}', with
// balanced brackets outside strings.
bool looksLikeJsonObject(const std::string& text);

} // namespace engine
