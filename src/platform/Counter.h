#pragma once
// The high-resolution counter the loop paces itself by.
#include <cstdint>

uint64_t PlatformCounter();
uint64_t PlatformCounterFrequency();
