// The import-script command of the built-in callExtension, which runs a
// convert script.

#include "datamodel/interpreter/builtins/DMCallExtension.h"
#include "datamodel/interpreter/convert/DMConvertScriptManager.h"

#include "services/DMFileName.h"

std::string runImportScript(DMSchemaContext& context, const DMFileName& file, const DataType& arguments) {
    DMConvertScriptManager manager(context, false);
    if (!manager.read(file.compose())) return manager.dmScriptErrorMsg();
    manager.setScriptParameters(arguments);
    if (!manager.execute()) return manager.dmScriptErrorMsg();
    return "OK";
}
