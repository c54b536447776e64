#pragma once
// A function that the CALL_FUNCTION statement can call: one of the script
// file's own functions, or an implementation a dialect manager registered
// under a name.

#include "datamodel/values/DataType.h"

#include <cstdint>
#include <string>

class DMIVariable;
class DMScriptContext;

class DMScriptFunctionInterface {
public:
    // How the function must be called.
    struct FunctionInfo {
        // 1: only with a block; 2: never with a block; else either.
        int blockRule = 0;
        std::int16_t minArgs = 0;
        std::int16_t maxArgs = 1000;
    };

    virtual ~DMScriptFunctionInterface() = default;
    // Runs the function with the arguments (INVALID for none, else an ARRAY
    // with one element per argument); false when it failed.
    virtual bool execute(DMScriptContext& context, DMIVariable& variables, const DataType& arguments) = 0;
    // The error text of the last failed call.
    virtual std::string getErrorMsg() const = 0;
    virtual DataType getReturnValue() const = 0;
    virtual const FunctionInfo* getFunctionInfo() const = 0;
};
