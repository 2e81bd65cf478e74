#pragma once

// Connects the slips module to notices of the modules below it. Call once
// at program start (the program, the admin tool and tests that edit products).
namespace SlipHooks {
void install();
}
