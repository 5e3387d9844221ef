#pragma once
// Numbers as the loading texts show them: the shortest text that reads back as the same number
// ("90", "12.5").
#include <string>

std::string generalDecimal(float value);
