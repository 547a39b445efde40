/*
 * Finds the game's component classes in raw source text, with their members, function names and
 * ListFields entries, and without a compiler. Text is cut into tokens, and classes are then read
 * by matching brackets and a few keyword rules. ReadComponents first tokenizes all files and
 * gathers the alias names of Event types, since a member in one file may use an alias from
 * another. Only then does it read classes and listings, keep the classes that reach Component
 * through their bases, and attach the listings written outside a class.
 */
#include "ComponentReader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string_view>

namespace sources {
namespace {

// Number also covers character literals. Punctuation is a single character, except for :: and ->.
enum class TokenKind { Word, String, Number, Punctuation };

struct Token {
    TokenKind kind;
    std::string text;  // a string literal without its quotes
    int line;
};

using Tokens = std::vector<Token>;

// The cast is needed because passing a negative char to the cctype functions is undefined.
bool IsWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Splits source text into tokens, dropping comments and preprocessor lines.
class Tokenizer {
public:
    // Keeps only a view, so the text must stay alive until Run returns. The tokens hold copies.
    explicit Tokenizer(std::string_view text) : text_(text) {}

    Tokens Run() {
        while (pos_ < text_.size()) Next();
        // Gives the tokens away, so a Tokenizer is good for one run.
        return std::move(tokens_);
    }

private:
    // Gives '\0' past the end, so lookahead needs no bounds check and loops over word characters
    // stop there.
    char At(std::size_t offset = 0) const {
        return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
    }
    // Each change of position goes through here, which keeps line_ and lineStart_ right. It stops
    // at the end of the text even if asked for more.
    void Advance(std::size_t count = 1) {
        for (std::size_t i = 0; i < count && pos_ < text_.size(); ++i, ++pos_)
            if (text_[pos_] == '\n') ++line_, lineStart_ = true;
    }
    void AdvanceTo(std::string_view end) {
        while (pos_ < text_.size() && text_.substr(pos_, end.size()) != end) Advance();
        // Steps over the end marker too. If the marker was not found, the position is already at
        // the end and stays there.
        Advance(end.size());
    }
    void Push(TokenKind kind, std::string text, int line) {
        tokens_.push_back({kind, std::move(text), line});
    }

    void Next() {
        const char c = At();
        if (std::isspace(static_cast<unsigned char>(c))) return Advance();
        if (c == '/' && At(1) == '/') return AdvanceTo("\n");
        if (c == '/' && At(1) == '*') return AdvanceTo("*/");
        if (c == '#' && lineStart_) return SkipDirective();
        // Spaces, comments and directives have returned above, so an indented # still starts a
        // directive, while a # after code on the same line does not.
        lineStart_ = false;
        if (IsWordStart(c)) return ReadWord();
        if (std::isdigit(static_cast<unsigned char>(c))) return ReadNumber();
        if (c == '"') return ReadString();
        if (c == '\'') return ReadCharacter();
        ReadPunctuation();
    }

    void SkipDirective() {
        while (pos_ < text_.size() && At() != '\n') Advance(At() == '\\' ? 2 : 1);
    }

    void ReadWord() {
        const std::size_t start = pos_;
        while (IsWordChar(At())) Advance();
        const std::string word(text_.substr(start, pos_ - start));
        // The quote must follow the word directly. R, LR and u8R all end in R, and such a prefix
        // becomes no token of its own.
        if (At() == '"' && !word.empty() && word.back() == 'R') return ReadRawString();
        if (At() == '"' && (word == "u8" || word == "u" || word == "U" || word == "L")) return ReadString();
        Push(TokenKind::Word, word, line_);
    }

    void ReadNumber() {
        // Reads 0x1F, 2.0f and 1'000 as one token each. A quote belongs to the number only when a
        // word character follows it.
        const std::size_t start = pos_;
        while (IsWordChar(At()) || At() == '.' || (At() == '\'' && IsWordChar(At(1)))) Advance();
        Push(TokenKind::Number, std::string(text_.substr(start, pos_ - start)), line_);
    }

    void ReadString() {
        // Taken before reading, since the literal may run over several lines.
        const int line = line_;
        Advance();
        std::string content;
        while (pos_ < text_.size() && At() != '"') {
            // Stores the backslash and lets the next character through unchecked, so an escaped
            // quote does not end the string. Escapes stay as written and are not decoded.
            if (At() == '\\') content += At(), Advance();
            content += At(), Advance();
        }
        Advance();
        Push(TokenKind::String, std::move(content), line);
    }

    // R"delimiter(...)delimiter"
    void ReadRawString() {
        const int line = line_;
        Advance();
        const std::size_t delimiterStart = pos_;
        while (pos_ < text_.size() && At() != '(') Advance();
        // For R"x(a)x" the end is )x" with the delimiter included, so a plain )" inside the text
        // does not end it.
        const std::string end = ")" + std::string(text_.substr(delimiterStart, pos_ - delimiterStart)) + "\"";
        Advance();
        const std::size_t start = pos_;
        AdvanceTo(end);
        // The position is now past the end marker, so its length is taken off: in the example
        // above 4 characters were passed, 3 belong to the marker, and the text is a.
        Push(TokenKind::String, std::string(text_.substr(start, pos_ - start - end.size())), line);
    }

    void ReadCharacter() {
        const std::size_t start = pos_;
        Advance();
        while (pos_ < text_.size() && At() != '\'') Advance(At() == '\\' ? 2 : 1);
        Advance();
        // The quotes stay in the text, so a literal like '{' is not mistaken for an opening
        // bracket.
        Push(TokenKind::Number, std::string(text_.substr(start, pos_ - start)), line_);
    }

    void ReadPunctuation() {
        // Only these two pairs are kept whole. A >> comes out as two tokens, which lets SkipAngles
        // close nested template lists one at a time.
        for (std::string_view pair : {"::", "->"}) {
            if (text_.substr(pos_, 2) == pair) {
                Push(TokenKind::Punctuation, std::string(pair), line_);
                return Advance(2);
            }
        }
        Push(TokenKind::Punctuation, std::string(1, At()), line_);
        Advance();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // True at the start, so that a # on the first line counts as a directive.
    bool lineStart_ = true;
    Tokens tokens_;
};

// Angle brackets are left out because they can also be comparisons. SkipAngles handles them where
// a template list is expected.
bool IsOpening(const std::string& text) {
    return text == "(" || text == "[" || text == "{";
}
bool IsClosing(const std::string& text) {
    return text == ")" || text == "]" || text == "}";
}

// The index after the bracket group that opens at `open`.
std::size_t SkipGroup(const Tokens& tokens, std::size_t open) {
    // One depth serves all three bracket kinds. For ( a [ b ] ) it goes 1, 2, 1, 0, and the index
    // after the last bracket is returned. A group that never closes gives the token count.
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (IsOpening(tokens[i].text)) ++depth;
        if (IsClosing(tokens[i].text) && --depth == 0) return i + 1;
    }
    return tokens.size();
}

// The index after the template argument list that opens at `open`.
std::size_t SkipAngles(const Tokens& tokens, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].text == "<") ++depth;
        if (tokens[i].text == ">" && --depth == 0) return i + 1;
        // Jumps over bracketed groups, so the > in Foo<(a > b)> does not close the list. The -1
        // makes up for the loop's increment.
        if (IsOpening(tokens[i].text)) i = SkipGroup(tokens, i) - 1;
    }
    return tokens.size();
}

std::string Join(const Tokens& tokens, std::size_t begin, std::size_t end) {
    std::string joined;
    for (std::size_t i = begin; i < end; ++i) {
        // Puts a space between all tokens, so vector<int> becomes "vector < int >". IsEvent
        // searches for text in this form.
        if (!joined.empty()) joined += ' ';
        joined += tokens[i].text;
    }
    return joined;
}

// An index out of range gives false. This also covers callers that pass i - 1 with i at 0, where
// the unsigned value wraps to a huge one.
bool Is(const Tokens& tokens, std::size_t i, std::string_view text) {
    return i < tokens.size() && tokens[i].text == text;
}

bool IsWord(const Tokens& tokens, std::size_t i) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word;
}

// Keeps only the names that start an access path: door.lock->key gives door, and the parts after
// ., -> or :: are dropped.
std::vector<std::string> NamesUsed(const Tokens& tokens, std::size_t begin, std::size_t end) {
    std::vector<std::string> names;
    for (std::size_t i = begin; i < end; ++i)
        if (IsWord(tokens, i) && !Is(tokens, i - 1, ".") && !Is(tokens, i - 1, "->") &&
            !Is(tokens, i - 1, "::"))
            names.push_back(tokens[i].text);
    return names;
}

// A class as read, before the components among all classes are known.
struct ClassRecord {
    ComponentClass component;
    std::vector<std::string> bases;
};

// The entries and base calls of a ListFields whose parameters open at `params` and whose body opens at
// `body`.
FieldListing ReadListing(const Tokens& tokens, std::size_t params, std::size_t body,
                         const std::string& path) {
    FieldListing listing{path, tokens[body].line, {}, {}};
    const std::size_t paramsEnd = SkipGroup(tokens, params);
    // The parameter's name is the last token before the closing parenthesis. In (FieldList&
    // fields), paramsEnd is just past the ), so two back is fields.
    const std::string& fields = tokens[paramsEnd - 2].text;
    const std::size_t end = SkipGroup(tokens, body);
    for (std::size_t i = body + 1; i < end; ++i) {
        if (IsWord(tokens, i) && Is(tokens, i + 1, "::") && Is(tokens, i + 2, "ListFields")) {
            // The number of entries read so far records where the base call stands among them: a
            // call after two entries stores 2.
            listing.baseCalls.push_back({tokens[i].text, listing.entries.size()});
            continue;
        }
        if (tokens[i].text != fields || !Is(tokens, i + 1, "(") || Is(tokens, i - 1, ".") ||
            Is(tokens, i - 1, "->"))
            continue;
        // fields("a", a)("b", b)...: each call in the chain is one entry.
        std::size_t call = i + 1;
        // In fields("a", a) the name is at call + 1, the comma at call + 2, and the value runs
        // from call + 3 up to the closing parenthesis at next - 1. A call of another shape adds no
        // entry, but the chain goes on behind it.
        while (Is(tokens, call, "(")) {
            const std::size_t next = SkipGroup(tokens, call);
            if (tokens[call + 1].kind == TokenKind::String && Is(tokens, call + 2, ","))
                listing.entries.push_back({tokens[call + 1].text, Join(tokens, call + 3, next - 1),
                                           NamesUsed(tokens, call + 3, next - 1), tokens[call + 1].line});
            call = next;
        }
        i = call - 1;
    }
    return listing;
}

// Reads the members of a class body, from the token after its opening brace to its closing brace.
class MemberReader {
public:
    // Members before the first access label are public in a struct and private in a class.
    MemberReader(const Tokens& tokens, ClassRecord& record, const std::set<std::string>& eventTypes,
                 bool isStruct)
        : tokens_(tokens), record_(record), eventTypes_(eventTypes), isPublic_(isStruct) {}

    void Read(std::size_t begin, std::size_t end) {
        std::size_t i = begin;
        while (i < end) i = ReadOne(i, end);
    }

private:
    std::size_t ReadOne(std::size_t i, std::size_t end) {
        const std::string& text = tokens_[i].text;
        if (text == ";") return i + 1;
        if ((text == "public" || text == "protected" || text == "private") && Is(tokens_, i + 1, ":")) {
            isPublic_ = text == "public";
            return i + 2;
        }
        if (text == "COMPONENT_TYPE" && Is(tokens_, i + 1, "(")) {
            record_.component.concrete = true;
            // Members after the macro count as public until the next access label.
            isPublic_ = true;
            return SkipGroup(tokens_, i + 1);
        }
        // Members of nested types must not count for the outer class. FileReader::Classes reads
        // nested classes and structs on their own.
        if (text == "class" || text == "struct" || text == "union" || text == "enum")
            return SkipNestedType(i, end);
        return ReadDeclaration(i, end);
    }

    std::size_t SkipNestedType(std::size_t i, std::size_t end) const {
        // Steps over bracket groups whole, so the semicolons inside the body do not end the
        // search.
        while (i < end && tokens_[i].text != ";")
            i = IsOpening(tokens_[i].text) ? SkipGroup(tokens_, i) : i + 1;
        return i + 1;
    }

    // A declaration up to its semicolon, or a function definition up to the end of its body.
    std::size_t ReadDeclaration(std::size_t i, std::size_t end) {
        Declaration declaration{i};
        while (i < end) {
            const std::string& text = tokens_[i].text;
            if (text == ";") break;
            // After a parameter list the brace opens a body. In int count{1}; no function was
            // seen, so the brace goes to Step as an initializer.
            if (text == "{" && declaration.function && !declaration.initializer)
                return ReadBody(declaration, i);
            i = Step(declaration, i);
        }
        // Reached for functions without a body here, of which only the name is recorded. A
        // ListFields declared this way gets its entries from OutOfClassListings.
        if (declaration.function)
            record_.component.functions.push_back(tokens_[declaration.functionName].text);
        else if (!declaration.notData)
            AddMembers(declaration);
        return i + 1;
    }

    struct Declarator {
        // Index 0 is free for this meaning, because the class head always stands before a member
        // name.
        std::size_t name = 0;  // 0: none yet
        bool closed = false;   // past the name: an initializer, array bounds or bit width follows
    };
    struct Declaration {
        std::size_t begin;
        // Starts with one empty declarator, so that Step can use back() from the first token on.
        std::vector<Declarator> declarators{Declarator{}};
        // Depth of open template lists. Commas and parentheses inside them neither split the
        // declaration nor make it a function.
        int angles = 0;
        bool isStatic = false;
        bool notData = false;
        bool function = false;
        bool initializer = false;
        std::size_t functionName = 0;
        std::size_t params = 0;
    };

    // Reads the token at `i` into `d`; gives the index of the next one to read.
    std::size_t Step(Declaration& d, std::size_t i) {
        const Token& token = tokens_[i];
        const std::string& text = token.text;
        Declarator& current = d.declarators.back();
        if (text == "static") d.isStatic = true;
        if (text == "using" || text == "typedef" || text == "friend" || text == "static_assert")
            d.notData = true;
        if (text == "template" && Is(tokens_, i + 1, "<")) {
            d.notData = true;
            return SkipAngles(tokens_, i + 1);
        }
        if (text == "operator") return StartOperator(d, i);
        if (text == "[" && Is(tokens_, i + 1, "[")) return SkipGroup(tokens_, i);  // an attribute
        // The first parenthesis outside angle brackets, before any initializer, marks a function,
        // and the token before it is the name. In std::function<void(int)> callback; it lies
        // inside the angles, so callback stays a data member.
        if (text == "(" && !d.function && !d.initializer && d.angles == 0 && !current.closed) {
            d.function = true;
            d.functionName = i - 1;
            d.params = i;
        }
        // A colon after the parameters starts a constructor's member initializers; without a
        // function it marks a bit width.
        if (text == ":" && d.function && !d.initializer) return SkipMemberInitializers(i + 1);
        // Fixes the name, so that words behind it are ignored: int a = b, c[4]; gives a and c, but
        // not b.
        if (text == "=" || text == "{" || text == "[" || text == ":") current.closed = true;
        if (text == "=") d.initializer = true;
        // Counted only before an =, because in an initializer < and > may be comparisons.
        if (!d.initializer && text == "<") ++d.angles;
        if (!d.initializer && text == ">" && d.angles > 0) --d.angles;
        if (text == "," && d.angles == 0 && !d.function) {
            // The new declarator may move the vector's storage and invalidate `current`, so
            // nothing below may use it and the step ends here.
            d.declarators.push_back({});
            d.initializer = false;
            return i + 1;
        }
        // Each word replaces the one before, so the last one wins: static const int count ends
        // with count.
        if (token.kind == TokenKind::Word && d.angles == 0 && !current.closed) current.name = i;
        return IsOpening(text) ? SkipGroup(tokens_, i) : i + 1;
    }

    std::size_t StartOperator(Declaration& d, std::size_t i) {
        d.function = true;
        d.functionName = i;
        // For operator() this passes the word and its own pair of parentheses, so the search below
        // finds the parameter list and not that pair.
        i += Is(tokens_, i + 1, "(") ? 3 : 1;  // operator()
        while (i < tokens_.size() && tokens_[i].text != "(") ++i;
        d.params = i;
        return SkipGroup(tokens_, i);
    }

    // Past a constructor's member initializers, to its body.
    std::size_t SkipMemberInitializers(std::size_t i) const {
        // A comma after a group means another initializer follows. In : a(1), b{2} { the group {2}
        // has none after it, so the index returned is that of the body's brace.
        while (i < tokens_.size()) {
            if (Is(tokens_, i, "(") || Is(tokens_, i, "{")) {
                i = SkipGroup(tokens_, i);
                if (!Is(tokens_, i, ",")) return i;
            }
            ++i;
        }
        return i;
    }

    std::size_t ReadBody(const Declaration& d, std::size_t body) {
        const std::string& name = tokens_[d.functionName].text;
        record_.component.functions.push_back(name);
        if (name == "ListFields") {
            record_.component.hasListing = true;
            // The parameter list is handed on as well, since ReadListing takes the name of the
            // field list from it.
            record_.component.listing = ReadListing(tokens_, d.params, body, record_.component.path);
        }
        return SkipGroup(tokens_, body);
    }

    void AddMembers(const Declaration& d) {
        std::string type;
        for (const Declarator& declarator : d.declarators) {
            if (declarator.name == 0) continue;
            // Built once from the tokens before the first name and shared by the rest, so in int
            // a, b; both get int. Specifiers such as static are part of the text.
            if (type.empty()) type = Join(tokens_, d.begin, declarator.name);
            const Token& name = tokens_[declarator.name];
            record_.component.members.push_back(
                {name.text, type, name.line, isPublic_, d.isStatic, IsEvent(type)});
        }
    }

    // An Event<...>, or a type that names one.
    bool IsEvent(const std::string& type) const {
        // The space comes from Join. An alias matches alone or as the last word, so const Clicked
        // fits the alias Clicked, but OnClicked does not.
        return type.find("Event <") != std::string::npos ||
               std::any_of(eventTypes_.begin(), eventTypes_.end(), [&](const std::string& alias) {
                   return type == alias || type.ends_with(" " + alias);
               });
    }

    const Tokens& tokens_;
    ClassRecord& record_;
    const std::set<std::string>& eventTypes_;
    // The access in force at the current position, copied into each member as it is added.
    bool isPublic_;
};

// using Name = ...Event<...>;
std::set<std::string> EventAliases(const Tokens& tokens) {
    std::set<std::string> aliases;
    for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
        if (tokens[i].text != "using" || !IsWord(tokens, i + 1) || !Is(tokens, i + 2, "=")) continue;
        // Searches up to the semicolon, so a qualified type is found too: using Clicked =
        // rt::Event<int>; adds Clicked.
        for (std::size_t j = i + 3; j < tokens.size() && tokens[j].text != ";"; ++j)
            if (tokens[j].text == "Event" && Is(tokens, j + 1, "<")) aliases.insert(tokens[i + 1].text);
    }
    return aliases;
}

// The names of the bases in a base clause from `begin` to the class body.
std::vector<std::string> BaseNames(const Tokens& tokens, std::size_t begin, std::size_t body) {
    std::vector<std::string> bases;
    std::string last;
    // Includes the body's brace, which closes the last base as a comma closes the others. The last
    // word wins, so public rt::Component, Slot<int> gives Component and Slot.
    for (std::size_t i = begin; i <= body; ++i) {
        if (Is(tokens, i, "<"))
            i = SkipAngles(tokens, i) - 1;
        else if (tokens[i].text == "," || i == body)
            bases.push_back(last);
        else if (IsWord(tokens, i))
            last = tokens[i].text;
    }
    return bases;
}

class FileReader {
public:
    FileReader(const std::string& path, const Tokens& tokens, const std::set<std::string>& eventTypes)
        : path_(path), tokens_(tokens), eventTypes_(eventTypes) {}

    // Every class and struct defined in the file, nested and local ones included.
    std::vector<ClassRecord> Classes() const {
        std::vector<ClassRecord> classes;
        // Goes on with the very next token after a class was read, which is how classes inside its
        // body are found.
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (IsClassHead(i)) ReadClass(i, classes);
        return classes;
    }

    // ListFields bodies written outside their class: Class::ListFields(FieldList& fields) const { ... }.
    std::map<std::string, FieldListing> OutOfClassListings() const {
        std::map<std::string, FieldListing> listings;
        for (std::size_t i = 0; i + 3 < tokens_.size(); ++i) {
            if (!IsWord(tokens_, i) || !Is(tokens_, i + 1, "::") || !Is(tokens_, i + 2, "ListFields") ||
                !Is(tokens_, i + 3, "("))
                continue;
            std::size_t body = SkipGroup(tokens_, i + 3);
            while (IsWord(tokens_, body)) ++body;  // const, override
            // A base call such as Base::ListFields(fields); begins the same way, but a semicolon
            // follows it and not a brace.
            if (Is(tokens_, body, "{")) listings[tokens_[i].text] = ReadListing(tokens_, i + 3, body, path_);
        }
        return listings;
    }

private:
    bool IsClassHead(std::size_t i) const {
        const std::string& text = tokens_[i].text;
        if (text != "class" && text != "struct") return false;
        if (i > 0 && (tokens_[i - 1].text == "enum" || tokens_[i - 1].text == "friend")) return false;
        // Forward declarations and template parameters like class T also pass, and ReadClass drops
        // them because no body follows.
        return IsWord(tokens_, i + 1);
    }

    void ReadClass(std::size_t head, std::vector<ClassRecord>& classes) const {
        std::size_t i = head + 2;
        if (Is(tokens_, i, "final")) ++i;
        const bool hasBases = Is(tokens_, i, ":");
        std::size_t body = i;
        while (hasBases && body < tokens_.size() && tokens_[body].text != "{" && tokens_[body].text != ";")
            ++body;
        if (!Is(tokens_, body, "{")) return;
        ClassRecord record;
        record.component.name = tokens_[head + 1].text;
        record.component.path = path_;
        record.component.line = tokens_[head].line;
        if (hasBases) record.bases = BaseNames(tokens_, i + 1, body);
        // The end is the index of the closing brace itself, so the brace is not read as a member.
        MemberReader(tokens_, record, eventTypes_, tokens_[head].text == "struct")
            .Read(body + 1, SkipGroup(tokens_, body) - 1);
        classes.push_back(std::move(record));
    }

    const std::string& path_;
    const Tokens& tokens_;
    const std::set<std::string>& eventTypes_;
};

// Keeps the classes that derive from Component, through any number of component bases.
std::vector<ComponentClass> Components(std::vector<ClassRecord>& classes) {
    std::set<std::string> components{"Component"};
    // A class may be listed before its base, so passes repeat until one adds nothing. With Door :
    // Item ahead of Item : Component, the first pass adds Item and the second adds Door.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ClassRecord& record : classes)
            for (const std::string& base : record.bases)
                if (components.count(base) && components.insert(record.component.name).second) grew = true;
    }
    std::vector<ComponentClass> found;
    for (ClassRecord& record : classes) {
        auto base = std::find_if(record.bases.begin(), record.bases.end(),
                                 [&](const std::string& name) { return components.count(name) > 0; });
        if (base == record.bases.end()) continue;
        // Set only when the matching base is another component; a class directly under Component
        // keeps the field as it was.
        if (*base != "Component") record.component.componentBase = *base;
        found.push_back(std::move(record.component));
    }
    return found;
}

}  // namespace

std::vector<ComponentClass> ReadComponents(const std::vector<SourceFile>& files) {
    std::vector<Tokens> tokens;
    std::set<std::string> eventTypes;
    for (const SourceFile& file : files) {
        tokens.push_back(Tokenizer(file.text).Run());
        // All aliases must be known before any class is read, because IsEvent is decided while
        // members are added.
        eventTypes.merge(EventAliases(tokens.back()));
    }
    std::vector<ClassRecord> classes;
    std::map<std::string, FieldListing> outOfClass;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The reader refers to the path and tokens without copying them. Both vectors have stopped
        // growing by now, so the references hold.
        const FileReader reader(files[i].path, tokens[i], eventTypes);
        for (ClassRecord& record : reader.Classes()) classes.push_back(std::move(record));
        // On a repeated class name, merge keeps the entry already present, so the first file in
        // the given order wins.
        outOfClass.merge(reader.OutOfClassListings());
    }
    std::vector<ComponentClass> components = Components(classes);
    for (ComponentClass& component : components) {
        auto listing = outOfClass.find(component.name);
        if (listing == outOfClass.end()) continue;
        component.hasListing = true;
        // A listing written outside the class replaces what was read inside it. The match is by
        // class name alone, without namespace.
        component.listing = listing->second;
    }
    return components;
}

}  // namespace sources
