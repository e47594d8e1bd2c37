#pragma once

// Registers the pictures and the ribbon style sheet compiled into the main window's library (they
// sit in a static library, so they are registered by hand). Once is enough; more calls do no harm.
void registerOrbelResources();
