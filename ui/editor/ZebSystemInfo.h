#pragma once

// What the diagnostics text says about the machine on Linux: its product name, the operating
// system's name and the processor's brand, from the kernel's and the system's files.

#include <juce_core/juce_core.h>

namespace juce
{
// The machine's product name from the kernel's DMI information; empty when unreadable.
String machineModel();

// PRETTY_NAME of the system's os-release file; JUCE's operating-system name without one.
String operatingSystemName();

// The first "model name" of the kernel's CPU information, else the CPUID brand string; empty
// when neither gives a text.
String processorBrand();

// The PRETTY_NAME value of an os-release text, its quotes removed; empty when absent.
String osReleasePrettyName(const String& osRelease);

// The value of the first "model name" line of a /proc/cpuinfo text; empty when absent.
String cpuInfoModelName(const String& cpuInfo);
} // namespace juce
