#pragma once

// Reads fields 3 to 6 of the current catalogue record into gGameRequirements.
void LoadRequirements();
