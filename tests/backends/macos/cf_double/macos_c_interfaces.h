/*
 * Declares the opaque handles, value structs, constants and functions through which the adapters
 * and the double meet at link time. A caller can hold and pass a handle, but learns about the
 * object only through the functions. Ownership follows the Core Foundation naming rule: the result
 * of a Create or Copy function carries a reference the caller must give back with CFRelease, while
 * the result of a Get function is lent by its owner. The Accessibility reads and observer calls
 * return an AXError and deliver their result through a pointer argument.
 */
#pragma once

// Our own declarations of the CoreFoundation and Accessibility C interfaces that the macOS
// adapters call, written from Apple's public reference documentation (names, parameter lists,
// constant values), so that the adapters build off a Mac against the test double in
// cf_double.cpp. Only what the adapters use is declared; the struct tags are ours.

#include <sys/types.h>

#include <cstdint>

extern "C" {

// A byte, not a C++ bool: a non-zero value means true, so test it against zero.
typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef std::uint32_t UInt32;
// Signed, so a size_t length needs a cast on the way in and a negative value is representable.
typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef UInt32 CFStringEncoding;
typedef double CGFloat;

// Each object handle converts to this implicitly, but the way back needs a cast that nothing
// checks; compare CFGetTypeID with the expected type's ID first.
typedef const void* CFTypeRef;
typedef CFTypeRef CFPropertyListRef;
// Separate tags make the compiler reject, say, a CFStringRef passed where a CFArrayRef is
// expected.
typedef const struct RvCFAllocator* CFAllocatorRef;
typedef const struct RvCFString* CFStringRef;
typedef const struct RvCFArray* CFArrayRef;
typedef const struct RvCFDictionary* CFDictionaryRef;
typedef const struct RvCFBoolean* CFBooleanRef;
typedef const struct RvCFNumber* CFNumberRef;
typedef const struct RvCFData* CFDataRef;
typedef const struct RvCFURL* CFURLRef;
typedef struct RvCFRunLoop* CFRunLoopRef;
typedef struct RvCFRunLoopSource* CFRunLoopSourceRef;
typedef CFStringRef CFRunLoopMode;
typedef struct RvCFNotificationCenter* CFNotificationCenterRef;
typedef CFStringRef CFNotificationName;

typedef const struct RvAXUIElement* AXUIElementRef;
typedef struct RvAXObserver* AXObserverRef;
typedef const struct RvAXValue* AXValueRef;

// Travels through the void pointers of AXValueCreate and AXValueGetValue, so the field order and
// types are part of the interface. The same holds for the three structs below.
struct CGPoint {
    CGFloat x;
    CGFloat y;
};
struct CGSize {
    CGFloat width;
    CGFloat height;
};
struct CGRect {
    CGPoint origin;
    CGSize size;
};
// Covers location up to, but not including, location + length: {2, 3} means 2, 3 and 4.
struct CFRange {
    CFIndex location;
    CFIndex length;
};

enum : CFStringEncoding { kCFStringEncodingUTF8 = 0x08000100 };

// Tells the number functions what the void pointer points at: a 64-bit integer or a double. A
// mismatch compiles and reads or writes the wrong bytes.
enum CFNumberType : CFIndex { kCFNumberSInt64Type = 4, kCFNumberDoubleType = 13 };

enum CFNotificationSuspensionBehavior : CFIndex {
    CFNotificationSuspensionBehaviorDrop = 1,
    CFNotificationSuspensionBehaviorCoalesce = 2,
    CFNotificationSuspensionBehaviorHold = 3,
    CFNotificationSuspensionBehaviorDeliverImmediately = 4,
};

// Success is zero, so a bare truth test on a result is true for an error.
enum AXError : std::int32_t {
    kAXErrorSuccess = 0,
    kAXErrorFailure = -25200,
    kAXErrorIllegalArgument = -25201,
    kAXErrorInvalidUIElement = -25202,
    kAXErrorInvalidUIElementObserver = -25203,
    kAXErrorCannotComplete = -25204,
    kAXErrorAttributeUnsupported = -25205,
    kAXErrorActionUnsupported = -25206,
    kAXErrorNotificationUnsupported = -25207,
    kAXErrorNotImplemented = -25208,
    kAXErrorNotificationAlreadyRegistered = -25209,
    kAXErrorNotificationNotRegistered = -25210,
    kAXErrorAPIDisabled = -25211,
    kAXErrorNoValue = -25212,
    kAXErrorParameterizedAttributeUnsupported = -25213,
    kAXErrorNotEnoughPrecision = -25214,
};

// A batched read can put an AXValue of the error type in the slot of an attribute that failed, so
// check for it before taking the slot as a value.
enum AXValueType : UInt32 {
    kAXValueIllegalType = 0,
    kAXValueCGPointType = 1,
    kAXValueCGSizeType = 2,
    kAXValueCGRectType = 3,
    kAXValueCFRangeType = 4,
    kAXValueAXErrorType = 5,
};

// There is no enumerator for "no options", so C++ callers must cast a zero to this type.
enum AXCopyMultipleAttributeOptions : UInt32 { kAXCopyMultipleAttributeOptionStopOnError = 0x1 };

// Left incomplete: callers can pass the address of the constants below or null, but cannot build a
// table of their own.
struct RvCFArrayCallBacks;
struct RvCFDictionaryKeyCallBacks;
struct RvCFDictionaryValueCallBacks;
typedef struct RvCFArrayCallBacks CFArrayCallBacks;
typedef struct RvCFDictionaryKeyCallBacks CFDictionaryKeyCallBacks;
typedef struct RvCFDictionaryValueCallBacks CFDictionaryValueCallBacks;

// Base services.
extern const CFAllocatorRef kCFAllocatorDefault;
// Each retain needs its own release. Neither function accepts null.
CFTypeRef CFRetain(CFTypeRef cf);
void CFRelease(CFTypeRef cf);
CFTypeID CFGetTypeID(CFTypeRef cf);
// Compares by the objects' own notion of equality, so two different pointers can be equal.
Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);

// Strings.
CFTypeID CFStringGetTypeID(void);
// Counts bytes, not characters, and needs no terminator. The result is null when the bytes are not
// valid in the encoding.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation);
// Counts UTF-16 units: a character beyond U+FFFF counts as two and takes four bytes in UTF-8.
CFIndex CFStringGetLength(CFStringRef theString);
// Leaves out the terminator, so a buffer for CFStringGetCString needs one byte more.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);

// Arrays and dictionaries.
extern const CFArrayCallBacks kCFTypeArrayCallBacks;
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;
CFTypeID CFArrayGetTypeID(void);
// The callbacks decide whether the array retains its items; with null it stores bare pointers.
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
CFIndex CFArrayGetCount(CFArrayRef theArray);
const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);

// Booleans, numbers, data, URLs.
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
CFTypeID CFBooleanGetTypeID(void);
Boolean CFBooleanGetValue(CFBooleanRef boolean);
CFTypeID CFNumberGetTypeID(void);
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr);
// Returns false when the conversion loses information; ask CFNumberIsFloatType first to choose the
// type.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);
Boolean CFNumberIsFloatType(CFNumberRef number);
CFTypeID CFDataGetTypeID(void);
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef theData);
// Points into the data object, so it is valid only while that object lives.
const UInt8* CFDataGetBytePtr(CFDataRef theData);
CFTypeID CFURLGetTypeID(void);
CFStringRef CFURLGetString(CFURLRef anURL);

// Run loops.
extern const CFRunLoopMode kCFRunLoopCommonModes;
CFRunLoopRef CFRunLoopGetMain(void);
void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);
void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);

// Notification centres.
typedef void (*CFNotificationCallback)(CFNotificationCenterRef center, void* observer,
                                       CFNotificationName name, const void* object, CFDictionaryRef userInfo);
CFNotificationCenterRef CFNotificationCenterGetDistributedCenter(void);
CFNotificationCenterRef CFNotificationCenterGetDarwinNotifyCenter(void);
// The observer pointer is not retained: remove it before whatever it points at goes away.
void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                     CFNotificationCallback callBack, CFStringRef name, const void* object,
                                     CFNotificationSuspensionBehavior suspensionBehavior);
void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer,
                                        CFNotificationName name, const void* object);
void CFNotificationCenterRemoveEveryObserver(CFNotificationCenterRef center, const void* observer);
void CFNotificationCenterPostNotification(CFNotificationCenterRef center, CFNotificationName name,
                                          const void* object, CFDictionaryRef userInfo,
                                          Boolean deliverImmediately);

// Preferences.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
// A null value removes the key. The change reaches the store with CFPreferencesAppSynchronize.
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);

// Accessibility.
extern CFStringRef kAXTrustedCheckOptionPrompt;
Boolean AXIsProcessTrusted(void);
Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options);
CFTypeID AXUIElementGetTypeID(void);
AXUIElementRef AXUIElementCreateApplication(pid_t pid);
AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute, CFTypeRef* value);
// On success the array matches the attributes by position, and the caller owns it.
AXError AXUIElementCopyMultipleAttributeValues(AXUIElementRef element, CFArrayRef attributes,
                                               AXCopyMultipleAttributeOptions options, CFArrayRef* values);
CFTypeID AXValueGetTypeID(void);
AXValueRef AXValueCreate(AXValueType theType, const void* valuePtr);
AXValueType AXValueGetType(AXValueRef value);
Boolean AXValueGetValue(AXValueRef value, AXValueType theType, void* valuePtr);
typedef void (*AXObserverCallback)(AXObserverRef observer, AXUIElementRef element, CFStringRef notification,
                                   void* refcon);
AXError AXObserverCreate(pid_t application, AXObserverCallback callback, AXObserverRef* outObserver);
// The refcon goes back to the callback as given and is not retained, so it must outlive the
// registration.
AXError AXObserverAddNotification(AXObserverRef observer, AXUIElementRef element, CFStringRef notification,
                                  void* refcon);
CFRunLoopSourceRef AXObserverGetRunLoopSource(AXObserverRef observer);

}  // extern "C"
