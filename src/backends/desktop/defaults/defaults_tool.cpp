/*
 * Runs one command per call of run, which strips the command word and hands the rest to read,
 * write, remove or restartDock; what they return is the exit code. The three file commands check
 * their arguments and the domain before they open the file, and changes go through
 * DefaultsFile::update as a lambda. Text becomes a typed Value in parseValue and turns back into
 * text in describe. Results go to out_, warnings and errors to err_, so the output can be piped
 * without messages in it.
 */
#include "backends/desktop/defaults/defaults_tool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "backends/desktop/defaults/defaults_file.h"
#include "build_config.h"

namespace rivurazi::desktop {

namespace {

constexpr const char* kToolName = "rivurazi-defaults";
constexpr const char* kDockDomain = "com.apple.dock";

std::string lower(std::string s) {
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative numbers,
    // for which its behaviour is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::optional<bool> parseBool(const std::string& text) {
    auto t = lower(text);
    if (t == "true" || t == "yes" || t == "1") return true;
    if (t == "false" || t == "no" || t == "0") return false;
    return std::nullopt;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
    // from_chars takes no leading plus, so it is dropped first: "+42" gives 42. The number must
    // then use up the whole text, so "42x" and " 42" are refused, as is a value that does not fit
    // 64 bits.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> parseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan" as numbers; the isfinite test turns them away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Bytes> parseHex(std::string_view text) {
    // Two digits make one byte: "0aff" gives 0 * 16 + 10 = 10 and 15 * 16 + 15 = 255. An odd count
    // is refused, while empty text is accepted and gives an empty byte string.
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(std::uint8_t(hi * 16 + lo));
    }
    return out;
}

std::string hex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::string shortest(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(d);
}

}  // namespace

std::string DefaultsTool::usage() {
    return std::string("usage: ") + kToolName +
           " <command> [<domain> [<key>] ...]\n"
           "\n"
           "  read <domain>                 print every value of the domain (typed JSON)\n"
           "  read <domain> <key>           print one value\n"
           "  write <domain> <key> <type> <value>\n"
           "                                store a value; <type> is one of\n"
           "                                -bool (true/false/yes/no/1/0), -int, -float,\n"
           "                                -string, -data (hexadecimal bytes)\n"
           "  delete <domain> <key>         remove a value\n"
           "  restart-dock                  restart the running program's Dock, which reads\n"
           "                                its domain afresh (killall Dock on the platform)\n"
           "\n"
           "domains: " +
           build::kBundleIdentifier + ", " + kDockDomain +
           "\n"
           "Values live in $XDG_CONFIG_HOME/rivurazi/<domain>.json (else ~/.config/rivurazi/).\n";
}

std::vector<std::string> DefaultsTool::knownDomains() {
    return {build::kBundleIdentifier, kDockDomain};
}

std::string DefaultsTool::describe(const Value& value) {
    if (auto b = value.asBool()) return *b ? "true" : "false";
    if (value.isInteger()) return std::to_string(std::get<std::int64_t>(value.storage()));
    if (value.isDouble()) return shortest(std::get<double>(value.storage()));
    if (auto s = value.asString()) return *s;
    // What matched nothing above is taken to be bytes and is dereferenced without a check, so a
    // new kind of Value needs a branch of its own before this line.
    return hex(*value.asBytes());
}

// Each known type sets its error text whether or not the parse worked, and the text is cleared at
// the end once there is a value. So `error` is empty exactly when a value is returned.
std::optional<Value> DefaultsTool::parseValue(const std::string& typeFlag, const std::string& text,
                                              std::string& error) {
    std::optional<Value> v;
    if (typeFlag == "-bool") {
        if (auto b = parseBool(text)) v = Value(*b);
        error = "expected true, false, yes, no, 1 or 0";
    } else if (typeFlag == "-int") {
        if (auto i = parseInt(text)) v = Value(*i);
        error = "expected a whole number between -9223372036854775808 and 9223372036854775807";
    } else if (typeFlag == "-float") {
        if (auto d = parseFloat(text)) v = Value(*d);
        error = "expected a finite number such as 0.25";
    } else if (typeFlag == "-string") {
        if (DefaultsCodec::isValidUtf8(text)) v = Value(text);
        error = "text must be UTF-8";
    } else if (typeFlag == "-data") {
        if (auto bytes = parseHex(text)) v = Value(std::move(*bytes));
        error = "expected an even number of hexadecimal digits";
    } else {
        error = "unknown type \"" + typeFlag + "\" (use -bool, -int, -float, -string or -data)";
        return std::nullopt;
    }
    if (v) error.clear();
    return v;
}

int DefaultsTool::run(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help" || args[0] == "help")) {
        out_ << usage();
        return kOk;
    }
    if (args.empty()) return badUsage("missing command");
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "read") return read(rest);
    if (args[0] == "write") return write(rest);
    if (args[0] == "delete") return remove(rest);
    if (args[0] == "restart-dock") return restartDock(rest);
    return badUsage("unknown command \"" + args[0] + "\"");
}

int DefaultsTool::badUsage(const std::string& message) {
    err_ << kToolName << ": " << message << "\nRun '" << kToolName << " --help' for usage.\n";
    return kBadUsage;
}

int DefaultsTool::failed(const std::string& message) {
    err_ << kToolName << ": " << message << "\n";
    return kFailed;
}

// Prints the usage error itself, so callers return kBadUsage without a message of their own. A
// well-formed name that is not in knownDomains is refused too.
bool DefaultsTool::checkDomain(const std::string& domain) {
    auto known = knownDomains();
    if (std::find(known.begin(), known.end(), domain) != known.end()) return true;
    badUsage("unknown domain \"" + domain + "\"");
    return false;
}

int DefaultsTool::read(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return badUsage("read takes a domain and an optional key");
    if (!checkDomain(args[0])) return kBadUsage;
    auto file = openDomain(args[0]);
    if (!file) return failed("no configuration folder (set XDG_CONFIG_HOME or HOME)");
    auto current = file->read();
    if (current.ioError) return failed("cannot read " + file->path().string() + ": " + *current.ioError);
    warnIfOversized(*file, current);
    // Damage is a warning here, and whatever could be decoded is still printed. Reading the whole
    // domain then returns kFailed because the list may be incomplete, while a single key that was
    // found returns kOk.
    if (current.decoded.damaged())
        err_ << kToolName << ": " << file->path().string() << " is damaged: " << current.decoded.summary()
             << "\n";
    if (args.size() == 1) {
        out_ << DefaultsCodec::encode(current.decoded.values);
        return current.decoded.damaged() ? kFailed : kOk;
    }
    auto it = current.decoded.values.find(args[1]);
    if (it == current.decoded.values.end())
        return failed("no value for key \"" + args[1] + "\" in domain " + args[0]);
    out_ << describe(it->second) << "\n";
    return kOk;
}

int DefaultsTool::write(const std::vector<std::string>& args) {
    if (args.size() != 4) return badUsage("write takes a domain, a key, a type and a value");
    if (!checkDomain(args[0])) return kBadUsage;
    if (args[1].empty() || !DefaultsCodec::isValidUtf8(args[1]))
        return badUsage("the key must be non-empty UTF-8");
    std::string error;
    // Parsed before the file is opened, so a bad value leaves the disk untouched.
    auto value = parseValue(args[2], args[3], error);
    if (!value) return badUsage("bad value \"" + args[3] + "\" for " + args[2] + ": " + error);
    auto file = openDomain(args[0]);
    if (!file) return failed("no configuration folder (set XDG_CONFIG_HOME or HOME)");
    auto result = file->update([&](ValueMap& values, const DefaultsReadResult& current) {
        warnIfOversized(*file, current);
        // An existing value is replaced even when its type differs from the new one.
        values.insert_or_assign(args[1], *value);
    });
    // Comes before the look at result.ok, so the user learns where the copy is even when the write
    // itself failed.
    if (result.keptCopy)
        err_ << kToolName << ": " << file->path().string() << " was damaged (" << result.damage.value_or("")
             << "); kept a copy at " << result.keptCopy->string() << "\n";
    return result.ok ? kOk : failed(result.error.value_or("write failed"));
}

int DefaultsTool::remove(const std::vector<std::string>& args) {
    if (args.size() != 2) return badUsage("delete takes a domain and a key");
    if (!checkDomain(args[0])) return kBadUsage;
    auto file = openDomain(args[0]);
    if (!file) return failed("no configuration folder (set XDG_CONFIG_HOME or HOME)");
    // Set inside the change and used only after update has succeeded. Deleting a key that is not
    // there therefore ends with kFailed, although update itself reported no error.
    bool found = false;
    auto result = file->update([&](ValueMap& values, const DefaultsReadResult& current) {
        warnIfOversized(*file, current);
        found = values.erase(args[1]) > 0;
    });
    if (!result.ok) return failed(result.error.value_or("delete failed"));
    return found ? kOk : failed("no value for key \"" + args[1] + "\" in domain " + args[0]);
}

std::optional<DefaultsFile> DefaultsTool::openDomain(const std::string& domain) {
    // A file past the program's limit is still read here, so that deleting keys can mend it.
    return DefaultsFile::forDomain(domain, DefaultsFile::Oversized::mend);
}

void DefaultsTool::warnIfOversized(const DefaultsFile& file, const DefaultsReadResult& current) {
    if (!current.oversized) return;
    err_ << kToolName << ": " << file.path().string() << " is larger than "
         << RegularFile::sizeText(DefaultsFile::kLargestFile)
         << ", which the program does not read; delete or shorten values until it is smaller\n";
}

int DefaultsTool::restartDock(const std::vector<std::string>& args) {
    if (!args.empty()) return badUsage("restart-dock takes no arguments");
    // An empty function means that no restarter was given to the constructor. Otherwise the call
    // returns text only on failure, and that text becomes the error message.
    if (!restartDock_) return failed("this build cannot reach the running program");
    if (auto error = restartDock_()) return failed(*error);
    out_ << "The Dock restarts and reads " << kDockDomain << " afresh.\n";
    return kOk;
}

}  // namespace rivurazi::desktop
