#pragma once
// A file name the content gives as an expression, evaluated when a command
// runs against the whole tax case with the program's variables, so it can
// depend on the data of the moment.

#include <string>

namespace FileNameExpression {

// True with the file name when the expression yields a STRING.
bool evaluate(const std::string& expression, std::string& fileName);

}  // namespace FileNameExpression
