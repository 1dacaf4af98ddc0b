/*
 * Implements the CoreFoundation and Accessibility C functions on top of a simulated Mac, so that
 * code written for those interfaces can run against it while its reference counting is checked. A
 * Session installs the simulated Mac in one global ledger, which then owns each object the
 * functions make, along with the call counts, the faults and the preference domains. Entry points
 * take the ledger's lock, check the references they are given, ask the simulated Mac where its
 * state is needed, and wrap the answer in new objects. An object whose count reaches zero is only
 * marked dead and stays in memory until the session ends, so later use of it becomes a recorded
 * fault. Misuse is mostly collected for Session::report, but calling into the simulated Mac
 * without a session aborts the process.
 */
#include "cf_double.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <type_traits>
#include <variant>

#include "macos_c_interfaces.h"

using rivurazi::AccessibilityElement;
using rivurazi::AccessibilityError;
using rivurazi::AccessibilityValue;
using rivurazi::Bytes;
using rivurazi::Value;

namespace {

// The tag that lets an untyped reference be checked before it is cast. Each object type passes its
// own tag to the RvObject constructor; a wrong one would make live() cast to the wrong type.
enum class Kind {
    string,
    array,
    dictionary,
    boolean,
    number,
    data,
    url,
    element,
    observer,
    axValue,
    runLoop,
    source,
    center,
    other
};

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::string:
            return "CFString";
        case Kind::array:
            return "CFArray";
        case Kind::dictionary:
            return "CFDictionary";
        case Kind::boolean:
            return "CFBoolean";
        case Kind::number:
            return "CFNumber";
        case Kind::data:
            return "CFData";
        case Kind::url:
            return "CFURL";
        case Kind::element:
            return "AXUIElement";
        case Kind::observer:
            return "AXObserver";
        case Kind::axValue:
            return "AXValue";
        case Kind::runLoop:
            return "CFRunLoop";
        case Kind::source:
            return "CFRunLoopSource";
        case Kind::center:
            return "CFNotificationCenter";
        case Kind::other:
            return "CFType";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return "?";
}

// The added 1 keeps 0 free, because CFGetTypeID answers 0 for a reference it cannot use. A string,
// the first kind, gets 1 and an array gets 2.
CFTypeID typeIdOf(Kind kind) {
    return static_cast<CFTypeID>(kind) + 1;
}

}  // namespace

// The common head of each object handed out as a CF reference. objectOf casts untyped pointers
// straight to this type, so it has to remain the first base of whatever is handed out. The count
// starts at 1, which is the creator's own reference. Immortal objects ignore retain and release,
// and a dead one keeps its fields so that a fault can still describe it.
struct RvObject {
    explicit RvObject(Kind k, bool forever = false) : kind(k), immortal(forever) {}
    virtual ~RvObject() = default;
    [[nodiscard]] virtual std::string detail() const { return {}; }
    Kind kind;
    bool immortal;
    int refs = 1;
    bool dead = false;
};

struct RvCFString : RvObject {
    explicit RvCFString(std::string t, bool forever = false)
        : RvObject(Kind::string, forever), text(std::move(t)) {}
    std::string detail() const override { return "\"" + text + "\""; }
    std::string text;
};
struct RvCFArray : RvObject {
    RvCFArray() : RvObject(Kind::array) {}
    std::string detail() const override { return "of " + std::to_string(items.size()); }
    std::vector<CFTypeRef> items;
};
// Pairs stay in the order given and keys are not made unique, so a reader that walks the entries
// sees a repeated key twice.
struct RvCFDictionary : RvObject {
    RvCFDictionary() : RvObject(Kind::dictionary) {}
    std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;
};
struct RvCFBoolean : RvObject {
    explicit RvCFBoolean(bool v) : RvObject(Kind::boolean, true), value(v) {}
    bool value;
};
// isFloat decides which of the two fields holds the value; the other keeps its zero.
struct RvCFNumber : RvObject {
    RvCFNumber() : RvObject(Kind::number) {}
    std::string detail() const override { return isFloat ? std::to_string(d) : std::to_string(i); }
    bool isFloat = false;
    double d = 0;
    std::int64_t i = 0;
};
struct RvCFData : RvObject {
    RvCFData() : RvObject(Kind::data) {}
    Bytes bytes;
};
struct RvCFURL : RvObject {
    explicit RvCFURL(std::string t) : RvObject(Kind::url), text(std::move(t)) {}
    std::string detail() const override { return text; }
    std::string text;
    RvCFString* string = nullptr;  // made on first CFURLGetString, owned by the URL
};
// Several wrappers may stand for the same simulated element, because each read makes a new one.
// That is why CFEqual compares the inner elements and not the addresses.
struct RvAXUIElement : RvObject {
    explicit RvAXUIElement(AccessibilityElement e) : RvObject(Kind::element), sim(std::move(e)) {}
    AccessibilityElement sim;
};
struct RvCFRunLoopSource;
// Ties a simulated observer to the C callback. The simulated side stays null until
// AXObserverCreate succeeds and becomes null again when the object dies, so code that arrives
// through the source tests it first.
struct RvAXObserver : RvObject {
    RvAXObserver() : RvObject(Kind::observer) {}
    std::shared_ptr<rivurazi::AccessibilityObserver> sim;
    AXObserverCallback callback = nullptr;
    RvCFRunLoopSource* source = nullptr;  // owned by the observer
    // Strong handles to the caller's context pointers. The simulated observer passes back a weak
    // pointer, which can be locked only while a handle is alive; clearing this list makes later
    // callbacks get null.
    std::vector<std::shared_ptr<void>> refcons;
};
// The pointer back to the observer is not a counted reference, since the observer already owns the
// source and a count both ways would keep both alive. A source still held by the run loop can
// therefore outlast its observer, and users must test the observer's dead flag.
struct RvCFRunLoopSource : RvObject {
    explicit RvCFRunLoopSource(RvAXObserver* o) : RvObject(Kind::source), observer(o) {}
    RvAXObserver* observer;
};
// The type says which one of the fields was filled in; the rest keep their initial values.
// AXValueGetValue hands out a field only when it is asked for that same type.
struct RvAXValue : RvObject {
    RvAXValue() : RvObject(Kind::axValue) {}
    AXValueType type = kAXValueIllegalType;
    CGPoint point{};
    CGSize size{};
    CGRect rect{};
    CFRange range{};
    AXError error = kAXErrorSuccess;
};
// Each pointer in the set stands for one reference, taken in CFRunLoopAddSource and given back in
// CFRunLoopRemoveSource.
struct RvCFRunLoop : RvObject {
    RvCFRunLoop() : RvObject(Kind::runLoop, true) {}
    std::set<RvCFRunLoopSource*> sources;
};
struct RvCFNotificationCenter : RvObject {
    explicit RvCFNotificationCenter(bool d) : RvObject(Kind::center, true), darwin(d) {}
    // Holds the subscription itself, so erasing a registration destroys it, which is the only step
    // the removal functions take. The observer is an opaque pointer that is compared and handed
    // back but never followed.
    struct Registration {
        const void* observer;
        std::string name;
        rivurazi::Subscription subscription;
    };
    bool darwin;
    std::vector<Registration> registrations;
};
struct RvOther : RvObject {
    explicit RvOther(std::string t) : RvObject(Kind::other), typeName(std::move(t)) {}
    std::string detail() const override { return typeName; }
    std::string typeName;
};
// Only the address of such a table counts: the create functions compare the pointer they get with
// the exported constant and do not read the tag.
struct RvCFArrayCallBacks {
    int tag;
};
struct RvCFDictionaryKeyCallBacks {
    int tag;
};
struct RvCFDictionaryValueCallBacks {
    int tag;
};

namespace {

// These globals are immortal and live outside the ledger, so they appear in neither the object
// count nor the leaks and carry over from one session to the next. The session's destructor
// therefore has to empty the run loop and both centres by hand.
RvCFBoolean gTrue(true);
RvCFBoolean gFalse(false);
RvCFString gPromptKey("AXTrustedCheckOptionPrompt", true);
RvCFString gCommonModes("kCFRunLoopCommonModes", true);
RvCFRunLoop gMainRunLoop;
RvCFNotificationCenter gDistributed(false);
RvCFNotificationCenter gDarwin(true);

// One application's preferences in two layers. Reads and writes use memory, backing is what has
// been stored, and pending names the keys changed since the last successful synchronize. A removed
// key stays in pending although it is gone from memory, which is how the removal later reaches
// backing.
struct Domain {
    rivurazi::ValueMap memory;
    rivurazi::ValueMap backing;
    std::set<std::string> pending;
    bool synchronizeFails = false;
};

// All state shared between the C functions and the Session. The mutex is recursive because an
// entry point keeps it while it calls into the simulated Mac, and a callback run on that same
// thread may enter another of these functions.
struct Ledger {
    std::recursive_mutex mutex;
    rivurazi::sim::SimulatedMac* mac = nullptr;
    // Owns the objects in the order they were made. Nothing is taken out before the session ends,
    // so the size is the number ever made and raw pointers stay readable after an object has died.
    std::vector<std::unique_ptr<RvObject>> objects;
    std::size_t retains = 0;
    std::size_t releases = 0;
    std::vector<std::string> faults;
    std::map<std::string, int> calls;
    std::map<std::string, Domain> domains;
    // Armed by failNextBatchedRead and used up by the next batched read that gets past its
    // argument checks.
    std::optional<AXError> nextBatchedFailure;
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// Gives text such as CFArray of 3, or the bare type name when the object has no detail. It also
// works on a dead object, whose text or items are left in place.
std::string describe(const RvObject& o) {
    auto detail = o.detail();
    return std::string(nameOf(o.kind)) + (detail.empty() ? "" : " " + detail);
}

// Takes no lock of its own, so the caller must already hold the ledger's mutex.
void fault(const std::string& text) {
    ledger().faults.push_back(text);
}

// Counts the call; every entry point starts with it.
struct Call {
    // The lock member is initialised before the body runs, so the count changes under the lock,
    // which then stays held until the entry point returns. Functions that only return a fixed type
    // id or a global object create no Call and are not counted.
    explicit Call(const char* function) : lock(ledger().mutex) { ++ledger().calls[function]; }
    Lock lock;
};

// Ownership goes to the ledger, while the one counted reference the object starts with belongs to
// the caller. The caller must pass that on, store it in another object or release it, or the
// object is reported as a leak.
template <typename T, typename... Args>
T* make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    ledger().objects.push_back(std::move(object));
    return raw;
}

// Only a cast, with no check: null stays null, and a pointer that did not come from these
// functions must not be passed.
RvObject* objectOf(CFTypeRef ref) {
    return static_cast<RvObject*>(const_cast<void*>(ref));
}

// The object behind `ref` if it is alive and of `kind`; a fault otherwise.
template <typename T>
T* live(const void* ref, Kind kind, const char* function) {
    if (!ref) {
        fault(std::string(function) + " was passed NULL");
        return nullptr;
    }
    RvObject* o = objectOf(ref);
    // Reading the flag of a released object works because the ledger still holds its memory. It is
    // tested before the kind, so a released object of the wrong type is reported as released.
    if (o->dead) {
        fault(std::string(function) + " used a released " + describe(*o));
        return nullptr;
    }
    if (o->kind != kind) {
        fault(std::string(function) + " was passed a " + nameOf(o->kind) + " for a " + nameOf(kind));
        return nullptr;
    }
    return static_cast<T*>(o);
}

// The same checks as live() without the type, for functions that accept any CF reference.
RvObject* liveAny(CFTypeRef ref, const char* function) {
    if (!ref) {
        fault(std::string(function) + " was passed NULL");
        return nullptr;
    }
    RvObject* o = objectOf(ref);
    if (o->dead) {
        fault(std::string(function) + " used a released " + describe(*o));
        return nullptr;
    }
    return o;
}

// Immortal objects are left out of the total as well as the count, so retains and releases in the
// report can balance. A dead object is not caught here; callers first pass the reference through a
// live check or hold a source they have just checked.
void retainInside(RvObject* o) {
    if (!o || o->immortal) return;
    ++o->refs;
    ++ledger().retains;
}

// Declared ahead because dies() and this function call each other when a container lets go of its
// contents.
void releaseInside(RvObject* o);

// Gives back the references the object held, which may let its contents die in turn. The flag is
// set first, so a chain that leads back to this object ends in an over-release fault instead of
// going round again. Items are left in their lists so that the dead object can still be described.
void dies(RvObject* o) {
    o->dead = true;
    switch (o->kind) {
        case Kind::array:
            for (auto item : static_cast<RvCFArray*>(o)->items) releaseInside(objectOf(item));
            break;
        case Kind::dictionary:
            for (auto& [key, value] : static_cast<RvCFDictionary*>(o)->entries) {
                releaseInside(objectOf(key));
                releaseInside(objectOf(value));
            }
            break;
        case Kind::url:
            if (auto* s = static_cast<RvCFURL*>(o)->string) releaseInside(s);
            break;
        // Drops the simulated element now, since the wrapper itself stays in memory until the end
        // of the session.
        case Kind::element:
            static_cast<RvAXUIElement*>(o)->sim = {};
            break;
        case Kind::observer: {
            // An observer whose creation failed comes through here without a source, which
            // releaseInside ignores as null.
            auto* observer = static_cast<RvAXObserver*>(o);
            // The run loop keeps its own reference to the source, if it still holds it.
            releaseInside(observer->source);
            observer->sim.reset();
            observer->refcons.clear();
            break;
        }
        default:
            break;
    }
}

void releaseInside(RvObject* o) {
    if (!o || o->immortal) return;
    // A release too many is recorded and not counted in the total. With a count of 2, the first
    // release leaves 1, the second reaches 0 and the object dies, and a third ends here.
    if (o->dead) {
        fault("over-release of " + describe(*o));
        return;
    }
    ++ledger().releases;
    if (--o->refs == 0) dies(o);
}

// Walks from lead byte to lead byte and checks that each is followed by as many continuation bytes
// as it announces. E2 82 AC announces two, passes, and moves on by three; E2 82 alone fails
// because the sequence runs past the end. With no bytes the loop does not run, so a null pointer
// with length 0 is accepted.
bool validUtf8(const UInt8* bytes, CFIndex n) {
    CFIndex i = 0;
    while (i < n) {
        const UInt8 c = bytes[i];
        // The top bits give the number of following bytes: C3 shifted right by five is 6, so one
        // follows, and F0 shifted by three is 1E, so three follow. A continuation byte such as 80
        // in lead position matches no row and gives -1.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || i + extra >= n) return false;
        for (int k = 1; k <= extra; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Counts the UTF-16 units that valid UTF-8 text would need. Continuation bytes are skipped, and a
// lead byte of F0 or more counts twice because its character needs a surrogate pair. The letter a
// followed by F0 9F 98 80 gives 1 + 2 = 3.
CFIndex utf16Length(const std::string& text) {
    CFIndex units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

RvCFString* makeString(std::string text) {
    return make<RvCFString>(std::move(text));
}

// Has no default, so a new simulated error can be flagged by the compiler; a value outside the
// enumeration becomes a general failure. A missing permission is reported as the API being
// disabled.
AXError axErrorOf(AccessibilityError error) {
    switch (error) {
        case AccessibilityError::success:
            return kAXErrorSuccess;
        case AccessibilityError::failure:
            return kAXErrorFailure;
        case AccessibilityError::invalidElement:
            return kAXErrorInvalidUIElement;
        case AccessibilityError::attributeUnsupported:
            return kAXErrorAttributeUnsupported;
        case AccessibilityError::noValue:
            return kAXErrorNoValue;
        case AccessibilityError::cannotComplete:
            return kAXErrorCannotComplete;
        case AccessibilityError::notTrusted:
            return kAXErrorAPIDisabled;
    }
    return kAXErrorFailure;
}

// Wraps an error as a value, so that one failed attribute can take its place in the array of a
// batched read.
RvAXValue* makeErrorValue(AXError error) {
    auto* v = make<RvAXValue>();
    v->type = kAXValueAXErrorType;
    v->error = error;
    return v;
}

// A new reference to the CF form of a simulated attribute value.
CFTypeRef toCF(const AccessibilityValue& value) {
    return std::visit(
        [](const auto& v) -> CFTypeRef {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, rivurazi::AccessibilityElementList>) {
                auto* array = make<RvCFArray>();
                // The reference each new element starts with becomes the array's own, so there is
                // no retain here. When the array dies it releases each element once, which is
                // enough to end it unless someone else retained it.
                for (auto& e : v) array->items.push_back(make<RvAXUIElement>(e));
                return array;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return makeString(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                // The shared boolean objects are immortal, so a caller may release this result
                // like any other new reference without changing a count.
                return v ? &gTrue : &gFalse;
            } else if constexpr (std::is_same_v<T, double>) {
                auto* n = make<RvCFNumber>();
                n->isFloat = true;
                n->d = v;
                return n;
            } else if constexpr (std::is_same_v<T, rivurazi::Url>) {
                return make<RvCFURL>(v.text());
            } else if constexpr (std::is_same_v<T, rivurazi::PackedValue>) {
                auto* packed = make<RvAXValue>();
                if (auto p = v.point()) {
                    packed->type = kAXValueCGPointType;
                    packed->point = {p->x, p->y};
                } else if (auto s = v.size()) {
                    packed->type = kAXValueCGSizeType;
                    packed->size = {s->width, s->height};
                } else {
                    // The simulated Dock packs only points and sizes; a rectangle or range stays
                    // an AXValue of that type whose contents the double does not model.
                    packed->type = v.kind() == rivurazi::PackedValue::Kind::rect ? kAXValueCGRectType
                                                                                 : kAXValueCFRangeType;
                }
                return packed;
            } else {
                // Whatever type remains is kept only as its name, so callers meet an object whose
                // type id matches none of the modelled ones.
                return make<RvOther>(v.typeName);
            }
        },
        value.storage());
}

// The counterpart for preference values, whose last alternative is raw bytes. As with toCF, the
// result is a reference the caller has to release.
CFTypeRef valueToCF(const Value& value) {
    return std::visit(
        [](const auto& v) -> CFTypeRef {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? &gTrue : &gFalse;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                auto* n = make<RvCFNumber>();
                n->i = v;
                return n;
            } else if constexpr (std::is_same_v<T, double>) {
                auto* n = make<RvCFNumber>();
                n->isFloat = true;
                n->d = v;
                return n;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return makeString(v);
            } else {
                auto* d = make<RvCFData>();
                d->bytes = v;
                return d;
            }
        },
        value.storage());
}

// Copies the content out, so the caller may release the reference straight afterwards. Arrays,
// dictionaries and other kinds are recorded as a fault and give no value, which
// CFPreferencesSetAppValue takes as a reason to change nothing.
std::optional<Value> valueFromCF(CFTypeRef ref, const char* function) {
    RvObject* o = liveAny(ref, function);
    if (!o) return std::nullopt;
    switch (o->kind) {
        case Kind::boolean:
            return Value(static_cast<RvCFBoolean*>(o)->value);
        case Kind::number: {
            auto* n = static_cast<RvCFNumber*>(o);
            return n->isFloat ? Value(n->d) : Value(n->i);
        }
        case Kind::string:
            return Value(static_cast<RvCFString*>(o)->text);
        case Kind::data:
            return Value(static_cast<RvCFData*>(o)->bytes);
        default:
            fault(std::string(function) + " was passed a " + nameOf(o->kind) +
                  ", which the double stores not");
            return std::nullopt;
    }
}

// Must return a reference, so with no simulated Mac installed it cannot carry on after recording a
// fault. The message names the function, and the process ends.
rivurazi::sim::SimulatedMac& mac(const char* function) {
    if (!ledger().mac) {
        std::fprintf(stderr, "cf double: %s called outside a session\n", function);
        std::abort();
    }
    return *ledger().mac;
}

// Separates the Dock's preferences, which live in the simulated Mac, from those of other
// applications, which live in the ledger's domains.
bool isDockDomain(const std::string& id) {
    return id == rivurazi::kDockBundleIdentifier;
}

// Makes the name string under the lock, lets that lock go for the callback, and takes it again to
// release the string. The callback only borrows the name and must retain it to keep it. Object and
// user info arrive as null for both centres.
void deliverNotification(RvCFNotificationCenter* center, const void* observer,
                         CFNotificationCallback callback, const std::string& name) {
    RvCFString* cfName = nullptr;
    {
        Lock lock(ledger().mutex);
        cfName = makeString(name);
    }
    callback(center, const_cast<void*>(observer), cfName, nullptr, nullptr);
    Lock lock(ledger().mutex);
    releaseInside(cfName);
}

}  // namespace

extern "C" {

// The allocator parameters of the create functions are ignored, so null serves as the default.
const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFArrayCallBacks kCFTypeArrayCallBacks = {1};
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {2};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {3};
const CFBooleanRef kCFBooleanTrue = &gTrue;
const CFBooleanRef kCFBooleanFalse = &gFalse;
const CFRunLoopMode kCFRunLoopCommonModes = &gCommonModes;
CFStringRef kAXTrustedCheckOptionPrompt = &gPromptKey;

CFTypeRef CFRetain(CFTypeRef cf) {
    Call call("CFRetain");
    RvObject* o = liveAny(cf, "CFRetain");
    if (o) retainInside(o);
    // The reference comes back unchanged even after a fault, so the caller goes on and the fault
    // shows up in the report.
    return cf;
}

void CFRelease(CFTypeRef cf) {
    Call call("CFRelease");
    if (!cf) {
        fault("CFRelease was passed NULL");
        return;
    }
    // No live check comes first, because releaseInside has its own message for a dead object and
    // calls it an over-release.
    releaseInside(objectOf(cf));
}

CFTypeID CFGetTypeID(CFTypeRef cf) {
    Call call("CFGetTypeID");
    RvObject* o = liveAny(cf, "CFGetTypeID");
    return o ? typeIdOf(o->kind) : 0;
}

// Elements compare as the simulated service compares them, strings by their text, everything
// else by identity: what the adapters ask CFEqual about.
Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2) {
    Call call("CFEqual");
    RvObject* a = liveAny(cf1, "CFEqual");
    RvObject* b = liveAny(cf2, "CFEqual");
    // Both references are looked up before either result is tested, so two bad ones leave two
    // faults.
    if (!a || !b) return false;
    if (a == b) return true;
    if (a->kind != b->kind) return false;
    if (a->kind == Kind::element)
        return static_cast<RvAXUIElement*>(a)->sim == static_cast<RvAXUIElement*>(b)->sim;
    if (a->kind == Kind::string)
        return static_cast<RvCFString*>(a)->text == static_cast<RvCFString*>(b)->text;
    // Two separate numbers that both hold 5 end up here and count as different.
    return false;
}

CFTypeID CFStringGetTypeID(void) {
    return typeIdOf(Kind::string);
}
CFTypeID CFArrayGetTypeID(void) {
    return typeIdOf(Kind::array);
}
CFTypeID CFBooleanGetTypeID(void) {
    return typeIdOf(Kind::boolean);
}
CFTypeID CFNumberGetTypeID(void) {
    return typeIdOf(Kind::number);
}
CFTypeID CFDataGetTypeID(void) {
    return typeIdOf(Kind::data);
}
CFTypeID CFURLGetTypeID(void) {
    return typeIdOf(Kind::url);
}
CFTypeID AXUIElementGetTypeID(void) {
    return typeIdOf(Kind::element);
}
CFTypeID AXValueGetTypeID(void) {
    return typeIdOf(Kind::axValue);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean) {
    Call call("CFStringCreateWithBytes");
    // Another encoding is recorded as a fault, but the bytes are still read as UTF-8.
    if (encoding != kCFStringEncodingUTF8) fault("CFStringCreateWithBytes: only UTF-8 is modelled");
    // A null pointer is refused only when the length is above zero, so an empty string can be made
    // without any bytes.
    if (numBytes < 0 || (numBytes > 0 && !bytes)) {
        fault("CFStringCreateWithBytes was passed no bytes");
        return nullptr;
    }
    // As CF does, bytes that are not UTF-8 make no string.
    if (!validUtf8(bytes, numBytes)) return nullptr;
    return makeString(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(numBytes)));
}

CFIndex CFStringGetLength(CFStringRef theString) {
    Call call("CFStringGetLength");
    auto* s = live<RvCFString>(theString, Kind::string, "CFStringGetLength");
    return s ? utf16Length(s->text) : 0;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
    Call call("CFStringGetMaximumSizeForEncoding");
    if (encoding != kCFStringEncodingUTF8) fault("CFStringGetMaximumSizeForEncoding: only UTF-8 is modelled");
    // One UTF-16 unit needs at most three bytes of UTF-8, and a surrogate pair needs four for its
    // two units, well within six. The closing zero is not included, so a buffer for
    // CFStringGetCString needs one byte more.
    return length * 3;
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding) {
    Call call("CFStringGetCString");
    auto* s = live<RvCFString>(theString, Kind::string, "CFStringGetCString");
    if (!s || !buffer || encoding != kCFStringEncodingUTF8) return false;
    // The terminator has to fit as well: a text of five bytes needs a buffer of 6, and with 5
    // nothing is written.
    if (static_cast<std::size_t>(bufferSize) < s->text.size() + 1) return false;
    std::memcpy(buffer, s->text.c_str(), s->text.size() + 1);
    return true;
}

// The array takes its own reference to each item, so the caller still has to release those it
// made. A null or released item is recorded and left out, which makes the array shorter than asked
// for.
CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks) {
    Call call("CFArrayCreate");
    if (callBacks != &kCFTypeArrayCallBacks)
        fault("CFArrayCreate without kCFTypeArrayCallBacks keeps no references");
    auto* array = make<RvCFArray>();
    for (CFIndex i = 0; i < numValues; ++i) {
        if (auto* o = liveAny(values[i], "CFArrayCreate")) {
            retainInside(o);
            array->items.push_back(values[i]);
        }
    }
    return array;
}

CFIndex CFArrayGetCount(CFArrayRef theArray) {
    Call call("CFArrayGetCount");
    auto* a = live<RvCFArray>(theArray, Kind::array, "CFArrayGetCount");
    return a ? static_cast<CFIndex>(a->items.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx) {
    Call call("CFArrayGetValueAtIndex");
    auto* a = live<RvCFArray>(theArray, Kind::array, "CFArrayGetValueAtIndex");
    if (!a) return nullptr;
    if (idx < 0 || static_cast<std::size_t>(idx) >= a->items.size()) {
        fault("CFArrayGetValueAtIndex out of bounds");
        return nullptr;
    }
    // The reference is borrowed from the array. A caller that wants the item after releasing the
    // array has to retain it first.
    return a->items[static_cast<std::size_t>(idx)];
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
    Call call("CFDictionaryCreate");
    if (keyCallBacks != &kCFTypeDictionaryKeyCallBacks || valueCallBacks != &kCFTypeDictionaryValueCallBacks)
        fault("CFDictionaryCreate without the CF type callbacks keeps no references");
    auto* dictionary = make<RvCFDictionary>();
    for (CFIndex i = 0; i < numValues; ++i) {
        auto* key = liveAny(keys[i], "CFDictionaryCreate");
        auto* value = liveAny(values[i], "CFDictionaryCreate");
        // A pair goes in whole or not at all, so neither side is retained when the other is
        // unusable. Both were looked up before this test, and each bad one has left its own fault.
        if (!key || !value) continue;
        retainInside(key);
        retainInside(value);
        dictionary->entries.emplace_back(keys[i], values[i]);
    }
    return dictionary;
}

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
    Call call("CFBooleanGetValue");
    auto* b = live<RvCFBoolean>(boolean, Kind::boolean, "CFBooleanGetValue");
    return b && b->value;
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr) {
    Call call("CFNumberCreate");
    if (!valuePtr) {
        fault("CFNumberCreate was passed NULL");
        return nullptr;
    }
    auto* n = make<RvCFNumber>();
    // The bytes are copied because the source is an untyped pointer. For a type other than these
    // two, a fault is recorded and the caller still receives a number, an integer 0.
    if (theType == kCFNumberDoubleType) {
        n->isFloat = true;
        std::memcpy(&n->d, valuePtr, sizeof n->d);
    } else if (theType == kCFNumberSInt64Type) {
        std::memcpy(&n->i, valuePtr, sizeof n->i);
    } else {
        fault("CFNumberCreate: only SInt64 and Double are modelled");
    }
    return n;
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
    Call call("CFNumberGetValue");
    auto* n = live<RvCFNumber>(number, Kind::number, "CFNumberGetValue");
    if (!n || !valuePtr) return false;
    if (theType == kCFNumberDoubleType) {
        const double d = n->isFloat ? n->d : static_cast<double>(n->i);
        std::memcpy(valuePtr, &d, sizeof d);
        // Converting back shows whether the integer survived. 2^53 + 1 has no exact double,
        // becomes 2^53, and gives false; the rounded value has been written all the same.
        return n->isFloat || static_cast<std::int64_t>(d) == n->i;
    }
    if (theType == kCFNumberSInt64Type) {
        const std::int64_t i = n->isFloat ? static_cast<std::int64_t>(n->d) : n->i;
        std::memcpy(valuePtr, &i, sizeof i);
        // A fraction is cut off and reported as a loss: 2.5 writes 2 and returns false, while 3.0
        // writes 3 and returns true.
        return !n->isFloat || std::trunc(n->d) == n->d;
    }
    fault("CFNumberGetValue: only SInt64 and Double are modelled");
    return false;
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
    Call call("CFNumberIsFloatType");
    auto* n = live<RvCFNumber>(number, Kind::number, "CFNumberIsFloatType");
    return n && n->isFloat;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    Call call("CFDataCreate");
    auto* d = make<RvCFData>();
    // A null pointer or a length of zero or less makes an empty data object, with no fault
    // recorded.
    if (bytes && length > 0) d->bytes.assign(bytes, bytes + length);
    return d;
}

CFIndex CFDataGetLength(CFDataRef theData) {
    Call call("CFDataGetLength");
    auto* d = live<RvCFData>(theData, Kind::data, "CFDataGetLength");
    return d ? static_cast<CFIndex>(d->bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef theData) {
    Call call("CFDataGetBytePtr");
    auto* d = live<RvCFData>(theData, Kind::data, "CFDataGetBytePtr");
    // Points into the object's own storage, so it is good only as long as the caller keeps the
    // data object.
    return d ? d->bytes.data() : nullptr;
}

CFStringRef CFURLGetString(CFURLRef anURL) {
    Call call("CFURLGetString");
    auto* u = live<RvCFURL>(anURL, Kind::url, "CFURLGetString");
    if (!u) return nullptr;
    // Made once and then reused, so repeated calls return the same borrowed string. The URL keeps
    // the first reference and gives it back when it dies; a caller that releases this string
    // causes an over-release.
    if (!u->string) u->string = makeString(u->text);
    return u->string;
}

CFRunLoopRef CFRunLoopGetMain(void) {
    return &gMainRunLoop;
}

void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    Call call("CFRunLoopAddSource");
    auto* loop = live<RvCFRunLoop>(rl, Kind::runLoop, "CFRunLoopAddSource");
    auto* s = live<RvCFRunLoopSource>(source, Kind::source, "CFRunLoopAddSource");
    // The mode must be a live string, but which mode it names makes no difference here.
    if (!loop || !s || !live<RvCFString>(mode, Kind::string, "CFRunLoopAddSource")) return;
    // Adding a source that is already there does nothing, so it is neither retained nor attached a
    // second time and one removal is enough.
    if (!loop->sources.insert(s).second) return;
    // The run loop keeps its own reference to the source, as CF's does.
    retainInside(s);
    if (s->observer && !s->observer->dead && s->observer->sim) s->observer->sim->attachToMainLoop();
}

void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    Call call("CFRunLoopRemoveSource");
    auto* loop = live<RvCFRunLoop>(rl, Kind::runLoop, "CFRunLoopRemoveSource");
    auto* s = live<RvCFRunLoopSource>(source, Kind::source, "CFRunLoopRemoveSource");
    if (!loop || !s || !live<RvCFString>(mode, Kind::string, "CFRunLoopRemoveSource")) return;
    // A source that is not in the loop is left alone; releasing it here would take away someone
    // else's reference.
    if (loop->sources.erase(s) == 0) return;
    // The observer may have died while the loop still held its source, and then there is nothing
    // left to detach. A source starts at 1, goes to 2 when added and back to 1 when its observer
    // dies, and the release below ends it.
    if (s->observer && !s->observer->dead && s->observer->sim) s->observer->sim->detachFromMainLoop();
    releaseInside(s);
}

CFNotificationCenterRef CFNotificationCenterGetDistributedCenter(void) {
    return &gDistributed;
}

CFNotificationCenterRef CFNotificationCenterGetDarwinNotifyCenter(void) {
    return &gDarwin;
}

// A live name is required: null leaves a fault and registers nothing. The closures capture the
// centre by plain pointer, which works because both centres are globals.
void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                     CFNotificationCallback callBack, CFStringRef name, const void* object,
                                     CFNotificationSuspensionBehavior) {
    Call call("CFNotificationCenterAddObserver");
    auto* c = live<RvCFNotificationCenter>(center, Kind::center, "CFNotificationCenterAddObserver");
    auto* n = live<RvCFString>(name, Kind::string, "CFNotificationCenterAddObserver");
    if (!c || !n || !callBack) return;
    if (c->darwin && object) fault("CFNotificationCenterAddObserver: the Darwin centre takes no object");
    auto& m = mac("CFNotificationCenterAddObserver");
    rivurazi::Subscription subscription;
    if (c->darwin) {
        subscription = m.darwin().addObserver(n->text, [c, observer, callBack](const std::string& arrived) {
            deliverNotification(c, observer, callBack, arrived);
        });
    } else {
        subscription =
            m.distributed().addObserver(n->text, [c, observer, callBack](const rivurazi::Notification& note) {
                deliverNotification(c, observer, callBack, note.name);
            });
    }
    c->registrations.push_back({observer, n->text, std::move(subscription)});
}

// Removes the registrations of this observer under one name, or under all its names when the name
// is null. An unusable name removes nothing, and the object argument plays no part in the match.
void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer,
                                        CFNotificationName name, const void*) {
    Call call("CFNotificationCenterRemoveObserver");
    auto* c = live<RvCFNotificationCenter>(center, Kind::center, "CFNotificationCenterRemoveObserver");
    if (!c) return;
    std::optional<std::string> only;
    if (name) {
        auto* n = live<RvCFString>(name, Kind::string, "CFNotificationCenterRemoveObserver");
        if (!n) return;
        only = n->text;
    }
    std::erase_if(c->registrations, [&](const RvCFNotificationCenter::Registration& r) {
        return r.observer == observer && (!only || r.name == *only);
    });
}

void CFNotificationCenterRemoveEveryObserver(CFNotificationCenterRef center, const void* observer) {
    Call call("CFNotificationCenterRemoveEveryObserver");
    auto* c = live<RvCFNotificationCenter>(center, Kind::center, "CFNotificationCenterRemoveEveryObserver");
    if (!c) return;
    std::erase_if(c->registrations,
                  [&](const RvCFNotificationCenter::Registration& r) { return r.observer == observer; });
}

void CFNotificationCenterPostNotification(CFNotificationCenterRef center, CFNotificationName name,
                                          const void* object, CFDictionaryRef userInfo, Boolean) {
    Call call("CFNotificationCenterPostNotification");
    auto* c = live<RvCFNotificationCenter>(center, Kind::center, "CFNotificationCenterPostNotification");
    auto* n = live<RvCFString>(name, Kind::string, "CFNotificationCenterPostNotification");
    if (!c || !n) return;
    // The fault does not stop the post. Only the name is passed on by either branch, so an object
    // or user info given to the distributed centre does not reach its observers either.
    if (c->darwin && (object || userInfo)) fault("the Darwin centre carries no object and no user info");
    auto& m = mac("CFNotificationCenterPostNotification");
    if (c->darwin) {
        m.darwin().post(n->text);
    } else {
        m.distributed().post(rivurazi::Notification{n->text, {}, {}});
    }
}

// Reads the memory layer, so a change made by writeFromOtherProcess is not seen before the next
// synchronize. A missing key gives null; otherwise the caller owns the result.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID) {
    Call call("CFPreferencesCopyAppValue");
    auto* k = live<RvCFString>(key, Kind::string, "CFPreferencesCopyAppValue");
    auto* app = live<RvCFString>(applicationID, Kind::string, "CFPreferencesCopyAppValue");
    if (!k || !app) return nullptr;
    std::optional<Value> value;
    if (isDockDomain(app->text)) {
        value = mac("CFPreferencesCopyAppValue").dockPreferences().copyValue(k->text);
    } else {
        auto& memory = ledger().domains[app->text].memory;
        if (auto it = memory.find(k->text); it != memory.end()) value = it->second;
    }
    return value ? valueToCF(*value) : nullptr;
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID) {
    Call call("CFPreferencesSetAppValue");
    auto* k = live<RvCFString>(key, Kind::string, "CFPreferencesSetAppValue");
    auto* app = live<RvCFString>(applicationID, Kind::string, "CFPreferencesSetAppValue");
    if (!k || !app) return;
    std::optional<Value> stored;
    // A null value means remove the key. A value that cannot be stored returns before anything
    // changes, so it is not mistaken for a removal.
    if (value) {
        stored = valueFromCF(value, "CFPreferencesSetAppValue");
        if (!stored) return;
    }
    if (isDockDomain(app->text)) {
        mac("CFPreferencesSetAppValue").dockPreferences().setValue(k->text, stored);
        return;
    }
    auto& domain = ledger().domains[app->text];
    if (stored) {
        domain.memory.insert_or_assign(k->text, *stored);
    } else {
        domain.memory.erase(k->text);
    }
    // Marked after a removal as well, because synchronize looks each pending key up in memory and
    // erases it from backing when it is not there.
    domain.pending.insert(k->text);
}

Boolean CFPreferencesAppSynchronize(CFStringRef applicationID) {
    Call call("CFPreferencesAppSynchronize");
    auto* app = live<RvCFString>(applicationID, Kind::string, "CFPreferencesAppSynchronize");
    if (!app) return false;
    if (isDockDomain(app->text)) return mac("CFPreferencesAppSynchronize").dockPreferences().synchronize();
    auto& domain = ledger().domains[app->text];
    // Returning before anything is touched keeps the pending keys, so a later call can still store
    // them.
    if (domain.synchronizeFails) return false;
    // Only the keys changed here are written, so others stored meanwhile survive. If this side set
    // A and another process wrote B, backing ends up with both.
    for (auto& key : domain.pending) {
        if (auto it = domain.memory.find(key); it != domain.memory.end()) {
            domain.backing.insert_or_assign(key, it->second);
        } else {
            domain.backing.erase(key);
        }
    }
    domain.pending.clear();
    // Reloading the whole layer brings in values stored from outside and drops keys that were
    // removed there.
    domain.memory = domain.backing;
    return true;
}

Boolean AXIsProcessTrusted(void) {
    Call call("AXIsProcessTrusted");
    return mac("AXIsProcessTrusted").accessibility().isProcessTrusted();
}

Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options) {
    Call call("AXIsProcessTrustedWithOptions");
    bool prompt = false;
    if (options) {
        auto* d = live<RvCFDictionary>(options, Kind::dictionary, "AXIsProcessTrustedWithOptions");
        if (!d) return false;
        for (auto& [key, value] : d->entries) {
            auto* k = objectOf(key);
            // The key is matched by its text, so an equal string made elsewhere works too. The
            // value is compared by address, which is enough because there is only one true object;
            // if the key is repeated, the last entry decides.
            if (k->kind == Kind::string && static_cast<RvCFString*>(k)->text == gPromptKey.text)
                prompt = value == &gTrue;
        }
    }
    auto& ax = mac("AXIsProcessTrustedWithOptions").accessibility();
    return prompt ? ax.isProcessTrustedPrompting() : ax.isProcessTrusted();
}

AXUIElementRef AXUIElementCreateApplication(pid_t pid) {
    Call call("AXUIElementCreateApplication");
    return make<RvAXUIElement>(mac("AXUIElementCreateApplication").accessibility().applicationElement(pid));
}

AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute, CFTypeRef* value) {
    Call call("AXUIElementCopyAttributeValue");
    auto* e = live<RvAXUIElement>(element, Kind::element, "AXUIElementCopyAttributeValue");
    auto* a = live<RvCFString>(attribute, Kind::string, "AXUIElementCopyAttributeValue");
    if (!e || !a || !value) return kAXErrorIllegalArgument;
    auto read = mac("AXUIElementCopyAttributeValue").accessibility().copyAttributeValue(e->sim, a->text);
    // A failed read leaves the caller's variable as it was. A successful read without a value sets
    // it to null and still reports success, so callers have to test for both.
    if (!read.succeeded()) return axErrorOf(read.error);
    *value = read.value ? toCF(*read.value) : nullptr;
    return kAXErrorSuccess;
}

AXError AXUIElementCopyMultipleAttributeValues(AXUIElementRef element, CFArrayRef attributes,
                                               AXCopyMultipleAttributeOptions options, CFArrayRef* values) {
    Call call("AXUIElementCopyMultipleAttributeValues");
    auto* e = live<RvAXUIElement>(element, Kind::element, "AXUIElementCopyMultipleAttributeValues");
    auto* list = live<RvCFArray>(attributes, Kind::array, "AXUIElementCopyMultipleAttributeValues");
    if (!e || !list || !values) return kAXErrorIllegalArgument;
    // The option is recorded as a fault and otherwise ignored, so the read goes on past a failed
    // attribute.
    if (options != 0) fault("AXUIElementCopyMultipleAttributeValues: stop-on-error is not modelled");
    // The exchange clears the armed error as it takes it, so only one call fails. The argument
    // checks come first, and a call they refuse leaves it armed.
    if (auto failure = std::exchange(ledger().nextBatchedFailure, std::nullopt)) return *failure;
    std::vector<std::string> names;
    for (auto item : list->items) {
        auto* s = live<RvCFString>(item, Kind::string, "AXUIElementCopyMultipleAttributeValues");
        if (!s) return kAXErrorIllegalArgument;
        names.push_back(s->text);
    }
    // The views point into the strings in names, so they are made once that list is complete and
    // must not outlive it.
    std::vector<std::string_view> views(names.begin(), names.end());
    auto reads =
        mac("AXUIElementCopyMultipleAttributeValues").accessibility().copyAttributeValues(e->sim, views);
    // A process that does not answer, or no permission, fails the whole call, as on the platform.
    if (!reads.empty()) {
        // Only these two errors can fail the call, and only when each read reports the same one.
        // With mixed results, each error goes into its own slot below.
        const auto first = reads.front().error;
        const bool whole =
            first == AccessibilityError::notTrusted || first == AccessibilityError::invalidElement;
        if (whole && std::all_of(reads.begin(), reads.end(), [&](auto& r) { return r.error == first; }))
            return axErrorOf(first);
    }
    // Gets one slot per read, in the same order, so the caller can match results by position. A
    // value, an unsupported attribute and another value give three items with an error value in
    // the middle. The items' first references pass to the array without a retain.
    auto* answers = make<RvCFArray>();
    for (auto& read : reads) {
        if (!read.succeeded()) {
            answers->items.push_back(makeErrorValue(axErrorOf(read.error)));
        } else if (!read.value) {
            // A slot cannot be left null as in the single read, because using such an item would
            // be a fault; a missing value is turned into an error value.
            answers->items.push_back(makeErrorValue(kAXErrorNoValue));
        } else {
            answers->items.push_back(toCF(*read.value));
        }
    }
    *values = answers;
    return kAXErrorSuccess;
}

// The pointer must lead to the structure that the type names, as the size copied depends on the
// type alone. A null pointer gives null without a fault, and a type not listed makes a value that
// carries only its type.
AXValueRef AXValueCreate(AXValueType theType, const void* valuePtr) {
    Call call("AXValueCreate");
    if (!valuePtr) return nullptr;
    auto* v = make<RvAXValue>();
    v->type = theType;
    switch (theType) {
        case kAXValueCGPointType:
            std::memcpy(&v->point, valuePtr, sizeof v->point);
            break;
        case kAXValueCGSizeType:
            std::memcpy(&v->size, valuePtr, sizeof v->size);
            break;
        case kAXValueCGRectType:
            std::memcpy(&v->rect, valuePtr, sizeof v->rect);
            break;
        case kAXValueCFRangeType:
            std::memcpy(&v->range, valuePtr, sizeof v->range);
            break;
        case kAXValueAXErrorType:
            std::memcpy(&v->error, valuePtr, sizeof v->error);
            break;
        default:
            break;
    }
    return v;
}

AXValueType AXValueGetType(AXValueRef value) {
    Call call("AXValueGetType");
    auto* v = live<RvAXValue>(value, Kind::axValue, "AXValueGetType");
    return v ? v->type : kAXValueIllegalType;
}

Boolean AXValueGetValue(AXValueRef value, AXValueType theType, void* valuePtr) {
    Call call("AXValueGetValue");
    auto* v = live<RvAXValue>(value, Kind::axValue, "AXValueGetValue");
    // There is no conversion between types: asking a point for a size returns false and writes
    // nothing.
    if (!v || !valuePtr || v->type != theType) return false;
    switch (theType) {
        case kAXValueCGPointType:
            std::memcpy(valuePtr, &v->point, sizeof v->point);
            return true;
        case kAXValueCGSizeType:
            std::memcpy(valuePtr, &v->size, sizeof v->size);
            return true;
        case kAXValueCGRectType:
            std::memcpy(valuePtr, &v->rect, sizeof v->rect);
            return true;
        case kAXValueCFRangeType:
            std::memcpy(valuePtr, &v->range, sizeof v->range);
            return true;
        case kAXValueAXErrorType:
            std::memcpy(valuePtr, &v->error, sizeof v->error);
            return true;
        default:
            return false;
    }
}

AXError AXObserverCreate(pid_t application, AXObserverCallback callback, AXObserverRef* outObserver) {
    Call call("AXObserverCreate");
    if (!callback || !outObserver) return kAXErrorIllegalArgument;
    // Made before the simulated observer, since the closure below needs its address. The plain
    // pointer stays usable after the object's death because the ledger keeps the memory until the
    // session ends.
    auto* observer = make<RvAXObserver>();
    observer->callback = callback;
    auto created = mac("AXObserverCreate")
                       .accessibility()
                       .createObserver(application, [observer](const AccessibilityElement& element,
                                                               const std::string& name,
                                                               const std::weak_ptr<void>& context) {
                           RvAXUIElement* lent = nullptr;
                           RvCFString* notification = nullptr;
                           {
                               // Held only while the two objects are made, so the callback does
                               // not run under this lock. The dead test sits inside it, so a
                               // released observer gets no callback.
                               Lock lock(ledger().mutex);
                               if (observer->dead) return;
                               lent = make<RvAXUIElement>(element);
                               notification = makeString(name);
                           }
                           // Locking the weak context keeps the handle alive during the callback.
                           // If the observer's handles have been cleared, the callback receives
                           // null instead of the old pointer.
                           auto refcon = context.lock();
                           observer->callback(observer, lent, notification, refcon ? refcon.get() : nullptr);
                           Lock lock(ledger().mutex);
                           // The element and the name were only lent to the callback; one that
                           // wants to keep either has to retain it before returning.
                           releaseInside(lent);
                           releaseInside(notification);
                       });
    // On failure the unfinished observer is released, so it does not count as a leak, and the
    // caller's variable is not written. A success without an observer is reported as a general
    // failure.
    if (created.error != AccessibilityError::success || !created.observer) {
        releaseInside(observer);
        return created.error == AccessibilityError::success ? kAXErrorFailure : axErrorOf(created.error);
    }
    observer->sim = std::move(created.observer);
    // The source's first reference belongs to the observer, which gives it back when it dies.
    observer->source = make<RvCFRunLoopSource>(observer);
    *outObserver = observer;
    return kAXErrorSuccess;
}

AXError AXObserverAddNotification(AXObserverRef observer, AXUIElementRef element, CFStringRef notification,
                                  void* refcon) {
    Call call("AXObserverAddNotification");
    auto* o = live<RvAXObserver>(observer, Kind::observer, "AXObserverAddNotification");
    auto* e = live<RvAXUIElement>(element, Kind::element, "AXObserverAddNotification");
    auto* n = live<RvCFString>(notification, Kind::string, "AXObserverAddNotification");
    if (!o || !e || !n) return kAXErrorIllegalArgument;
    // The refcon is only handed back; the double keeps a handle to it for the observer's life.
    std::shared_ptr<void> handle(refcon, [](void*) {});
    const auto error = o->sim->addNotification(e->sim, n->text, handle);
    // Kept only when the notification was added; otherwise the handle ends with this call. Its
    // deleter does nothing, so the caller remains the owner of what the pointer leads to.
    if (error == AccessibilityError::success) o->refcons.push_back(std::move(handle));
    return axErrorOf(error);
}

CFRunLoopSourceRef AXObserverGetRunLoopSource(AXObserverRef observer) {
    Call call("AXObserverGetRunLoopSource");
    auto* o = live<RvAXObserver>(observer, Kind::observer, "AXObserverGetRunLoopSource");
    // The source is borrowed from the observer, so a caller must not release it without retaining
    // it first.
    return o ? o->source : nullptr;
}

}  // extern "C"

namespace rivurazi::cfdouble {

// Puts the totals on one line, then each leak, then each fault. When everything was let go
// properly, objects made plus retains equals releases, as in 5 made, 3 retains and 8 releases.
std::string Report::describe() const {
    std::ostringstream out;
    out << made << " objects made, " << retains << " retains, " << releases << " releases";
    for (auto& leak : leaks) out << "\n  " << leak;
    for (auto& f : faults) out << "\n  " << f;
    return out.str();
}

Session::Session(sim::SimulatedMac& m) {
    Lock lock(ledger().mutex);
    // The C functions have no parameter to tell sessions apart and all use the one ledger, so a
    // second session would mix its objects and faults with the first. It aborts instead.
    if (ledger().mac) {
        std::fprintf(stderr, "cf double: one session at a time\n");
        std::abort();
    }
    ledger().mac = &m;
}

// Takes the simulation apart before the objects. Subscriptions, observers and elements from the
// simulated Mac are dropped here, so the Mac has to outlive the session. References still held by
// the code under test must not be used afterwards.
Session::~Session() {
    Lock lock(ledger().mutex);
    auto& l = ledger();
    // The two centres and the run loop outlive the session, so what they hold has to go now. The
    // run loop has only plain pointers to its sources, which would dangle once the objects are
    // destroyed.
    gDistributed.registrations.clear();
    gDarwin.registrations.clear();
    gMainRunLoop.sources.clear();
    // Objects go only now, so that a late release of one is a fault, not a crash.
    for (auto& o : l.objects) {
        if (o->kind == Kind::observer) static_cast<RvAXObserver*>(o.get())->sim.reset();
        if (o->kind == Kind::element) static_cast<RvAXUIElement*>(o.get())->sim = {};
    }
    // Destroyed only after the loop above has let go of all simulated observers, because their
    // closures hold plain pointers to these objects.
    l.objects.clear();
    l.retains = l.releases = 0;
    l.faults.clear();
    l.calls.clear();
    l.domains.clear();
    l.nextBatchedFailure.reset();
    l.mac = nullptr;
}

// A snapshot that changes nothing. Each object still alive counts as a leak, including a source
// left in the run loop, so it is meant to be taken after the code under test has let go of
// everything.
Report Session::report() const {
    Lock lock(ledger().mutex);
    auto& l = ledger();
    Report r;
    r.made = l.objects.size();
    r.retains = l.retains;
    r.releases = l.releases;
    for (auto& o : l.objects)
        if (!o->dead)
            r.leaks.push_back("leak: " + ::describe(*o) + " (" + std::to_string(o->refs) +
                              " references left)");
    r.faults = l.faults;
    return r;
}

// Looks up the C function's name exactly as it is passed to Call, such as CFRetain; a function not
// called since the last reset gives 0.
int Session::calls(const std::string& function) const {
    Lock lock(ledger().mutex);
    auto it = ledger().calls.find(function);
    return it == ledger().calls.end() ? 0 : it->second;
}

// Clears only the call counts, so a test can measure one step; objects, totals and faults stay for
// the report.
void Session::resetCalls() {
    Lock lock(ledger().mutex);
    ledger().calls.clear();
}

// Changes only the stored layer, as a write by another program would, so the reading side sees it
// after its next synchronize. No value means the key is removed.
void Session::writeFromOtherProcess(const std::string& applicationId, const std::string& key,
                                    const std::optional<Value>& value) {
    {
        Lock lock(ledger().mutex);
        auto& backing = ledger().domains[applicationId].backing;
        if (value) {
            backing.insert_or_assign(key, *value);
        } else {
            backing.erase(key);
        }
    }
    // Posted under the application's id, after the block above has released the lock and with the
    // new value already stored, so an observer that synchronizes in response finds it.
    ledger().mac->darwin().post(applicationId);
}

// Returns a copy of the stored layer, so values that were set but not yet synchronized are missing
// from it.
std::map<std::string, Value> Session::persisted(const std::string& applicationId) const {
    Lock lock(ledger().mutex);
    return ledger().domains[applicationId].backing;
}

// Stays in force until it is switched off again; the changes made meanwhile remain pending.
void Session::setSynchronizeFails(const std::string& applicationId, bool fails) {
    Lock lock(ledger().mutex);
    ledger().domains[applicationId].synchronizeFails = fails;
}

// Arms a single failure. Calling it again before the next batched read replaces the error and does
// not queue a second one.
void Session::failNextBatchedRead(int axError) {
    Lock lock(ledger().mutex);
    ledger().nextBatchedFailure = static_cast<AXError>(axError);
}

}  // namespace rivurazi::cfdouble
