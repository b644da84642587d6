#pragma once
// The one JSON reader and writer of the programs (match records, the scorer, the
// simulator): a small value of null, booleans, numbers, strings (UTF-8), arrays and
// objects (members kept in their order; a repeated name keeps its first place and its
// last value). The reader takes time linear in the text, refuses anything that is not
// one complete JSON text and says where ("line 3, column 17: ..."); nesting is limited
// so hostile input cannot exhaust the stack. The writer always writes valid JSON.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Json {
  public:
    enum class Type : int32_t { null = 0, boolean, number, string, array, object };
    using Member = std::pair<std::string, Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : type_(Type::boolean), bool_(b) {}
    Json(int32_t n) : type_(Type::number), number_(n) {}
    Json(int64_t n) : type_(Type::number), number_(static_cast<double>(n)) {}
    Json(double n) : type_(Type::number), number_(n) {}
    Json(const char* s) : type_(Type::string), string_(s) {}
    Json(std::string s) : type_(Type::string), string_(std::move(s)) {}
    static Json array(std::vector<Json> items = {});
    static Json object(std::vector<Member> members = {});

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::null; }
    bool isNumber() const { return type_ == Type::number; }
    bool isString() const { return type_ == Type::string; }
    bool isArray() const { return type_ == Type::array; }
    bool isObject() const { return type_ == Type::object; }
    /// A number without a fraction that fits 32 bits.
    bool isInt() const;

    double number() const { return number_; }
    int32_t asInt() const { return static_cast<int32_t>(number_); }
    bool boolean() const { return bool_; }
    const std::string& string() const { return string_; }
    const std::vector<Json>& items() const { return items_; }
    std::vector<Json>& items() { return items_; }
    const std::vector<Member>& members() const { return members_; }

    /// The member named `key` of an object, or null when there is none.
    const Json* find(std::string_view key) const;
    void push(Json item) { items_.push_back(std::move(item)); }
    void set(std::string key, Json value);

    /// Compact JSON text; strings stay UTF-8, only what must be escaped is.
    std::string dump() const;
    void dumpTo(std::string& out) const;

  private:
    Type type_ = Type::null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<Member> members_;
};

/// Reads one JSON text. On failure answers false and says where and why in `error`
/// ("line 1, column 9: the record ends too early", `noun` naming the text).
bool parseJson(std::string_view text, Json& out, std::string& error,
               std::string_view noun = "the text");

/// Appends `s` as a JSON string literal, quotes included: valid UTF-8 passes through, any
/// other byte becomes U+FFFD; quotes, backslashes, control characters and DEL are escaped.
void appendJsonString(std::string& out, std::string_view s);
/// `s` as a JSON string literal (see appendJsonString).
std::string jsonString(std::string_view s);

}  // namespace engine
