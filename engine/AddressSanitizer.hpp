#pragma once

// VELOSTRA_ADDRESS_SANITIZER is defined in builds with the address sanitizer (clang or gcc), where
// code that manages its own memory steps aside so the sanitizer sees every allocation.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELOSTRA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VELOSTRA_ADDRESS_SANITIZER)
#define VELOSTRA_ADDRESS_SANITIZER 1
#endif
