#pragma once

// The C interfaces the macOS adapters call: the system's frameworks on a Mac, or, in the adapter
// tests on any machine, our own declarations of them over a double of the simulated Mac.
#if defined(RIVURAZI_MACOS_C_DOUBLE)
#include "macos_c_interfaces.h"
#else
#include <ApplicationServices/ApplicationServices.h>
#include <CoreFoundation/CoreFoundation.h>
#endif
