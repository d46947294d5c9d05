/*
 * Turns this thread's leak tracking off for a scope's lifetime when GCC's macro or Clang's feature
 * test reports AddressSanitizer.
 */
#include "engine/render/detail/LeakCheckSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#define TG_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TG_LEAK_CHECKER 1
#endif
#endif

#ifdef TG_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

#ifdef TG_LEAK_CHECKER
// The checker counts these calls per thread, so scopes may nest.
GraphicsStartupLeakScope::GraphicsStartupLeakScope() { __lsan_disable(); }
GraphicsStartupLeakScope::~GraphicsStartupLeakScope() { __lsan_enable(); }
#else
GraphicsStartupLeakScope::GraphicsStartupLeakScope() = default;
GraphicsStartupLeakScope::~GraphicsStartupLeakScope() = default;
#endif

}  // namespace eng
