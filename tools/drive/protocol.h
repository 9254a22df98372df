#pragma once

#include <string>

namespace drive {

class Driver;

// Carries out one command line (see docs/drive.md) and returns its answer, one line of JSON. A command that can't be
// carried out is answered; a fault in the game or its data is thrown.
std::string Answer(Driver& driver, const std::string& line);
std::string ErrorAnswer(const std::string& message);

}  // namespace drive
