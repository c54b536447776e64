// The built-in callExtension and the host commands it dispatches to.

#include "datamodel/interpreter/builtins/DMCallExtension.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "datamodel/host/DMListWindowInterface.h"
#include "datamodel/host/DMMessageBoxInterface.h"
#include "datamodel/host/DMProgressBoxInterface.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMStructToNodeConverter.h"
#include "datamodel/host/DMUIManager.h"
#include "datamodel/model/Node.h"
#include "services/DMFileName.h"

#include <utility>

namespace {

// Runs the host commands behind the callExtension built-in. f_callExtension reads the command name
// and evaluates the comma-separated arguments that follow into one container. callExtension then
// picks a handler by exact name, and each handler reads its arguments by position, starting at 1.
// The user-interface commands reach their windows through interfaces held in DMUIManager's static
// members, and they return an error text when no interface is registered. A DMException that
// escapes callExtension leaves the interpreter's result empty.
DMException wrongParameterCount() { return DMException("Falsche Anzahl Parameter"); }

// Takes exactly two parameters: a meta name, and a path looked up from the schema context's root.
// A wrong count, a missing base node, a missing root or a path with no node gives an empty value
// rather than an error. Otherwise it returns how many values were stored.
DataType storeMeta(const DMContainerType& params, Node* baseNode) {
    if (params.size() != 2) return DataType();
    const std::string metaName = params.getConstRef(1).getString();
    const std::string path = params.getConstRef(2).getString();
    if (!baseNode) return DataType();
    Node* root = baseNode->getSchemaContext().m_root;
    if (!root) return DataType();
    Node* start = root->getNode(NDX(path));
    if (!start) return DataType();
    // Walks the subtree below the start node; onEnter stores each qualifying value under the meta
    // name and counts it.
    DFSStoreOldValues visitor(metaName);
    visitor.visit(start);
    return DataType(visitor.storedCount());
}

// The first parameter names the script file, and a missing file returns a text with the composed
// name.
DataType callImportScript(const DMContainerType& params, Node* baseNode) {
    if (params.size() == 0) return DataType();
    const DMFileName file(params.getConstRef(1).getString());
    if (!file.exists()) return DataType("Datei nicht vorhanden:" + file.compose());
    DataType scriptArguments;
    // With exactly two parameters, the second one is passed on as it is. With one parameter, or
    // three or more, parameters 2 onward go into a new list. For example, (file, a, b) passes the
    // list [a, b], and (file) passes an empty list.
    if (params.size() == 2) {
        scriptArguments = params.getConstRef(2);
    } else {
        auto* list = new DMContainerList();
        DMContainerType arguments(list);
        for (unsigned i = 2; i <= params.size(); ++i) *list += params.getConstRef(i);
        scriptArguments = arguments;
    }
    // This check comes after the file check, so a missing file is still reported when there is no
    // base node.
    if (!baseNode) return DataType();
    return DataType(runImportScript(baseNode->getSchemaContext(), file, scriptArguments));
}

DataType messageBox(const DMContainerType& params) {
    // Throwing here lets withUsageOnError answer with the usage text instead of a bare message.
    if (params.size() != 5) throw wrongParameterCount();
    DMMessageBoxInterface* box = DMUIManager::sm_messageBoxInterface;
    if (!box) return DataType("Fehler: Kein Messagebox-Interface angemeldet.");
    const std::string caption = params.getConstRef(1).getString();
    const std::string icon = params.getConstRef(2).getString();
    const std::string message = params.getConstRef(3).getString();
    const DataType buttons = params.getConstRef(4);
    const std::string defaultButton = params.getConstRef(5).getString();
    return DataType(box->execute(caption, icon, message, buttons, defaultButton));
}

// The first parameter is the command and the second is the caption that names the box. The
// remaining parameters depend on the command.
DataType progressBox(const DMContainerType& params) {
    if (params.size() < 2) throw wrongParameterCount();
    DMProgressBoxInterface* box = DMUIManager::sm_progressBoxInterface;
    if (!box) return DataType(false);
    const std::string command = params.getConstRef(1).getString();
    const std::string caption = params.getConstRef(2).getString();
    const unsigned count = params.size();
    if (command == "Open") {
        const std::string text = params.getConstRef(3).getString();
        const double maximum = params.getConstRef(4).getDouble();
        // The flags for showing the remaining time and a cancel button are optional and are false
        // when left out.
        const bool showRemaining = count >= 5 && params.getConstRef(5).getBool();
        const bool showCancel = count >= 6 && params.getConstRef(6).getBool();
        return DataType(box->open(caption, text, maximum, showRemaining, showCancel));
    }
    if (command == "Update") {
        // With only command and caption, Update is called without a value.
        if (count < 3) return DataType(box->update(caption));
        const DataType& value = params.getConstRef(3);
        switch (value.getType()) {
        case DataType::INT:
        case DataType::DOUBLE:
            return DataType(box->update(caption, value.getDouble()));
        case DataType::STRING:
            return DataType(box->update(caption, value.getString()));
        // A value that is neither a number nor a text updates nothing and still reports true.
        default:
            return DataType(true);
        }
    }
    if (command == "Exists") return DataType(box->exists(caption));
    if (command == "Close") return DataType(box->close(caption));
    // An unknown command is answered with a text naming it, not with an exception.
    return DataType("Falsches ProgressCommand: " + command);
}

DataType listWindow(const DMContainerType& params) {
    // Takes exactly four parameters; the fourth, the default selection, is read as a long.
    if (params.size() != 4) throw wrongParameterCount();
    DMListWindowInterface* window = DMUIManager::sm_listWindowInterface;
    if (!window) return DataType("Fehler: Kein ListWindow-Interface angemeldet.");
    const std::string caption = params.getConstRef(1).getString();
    const std::string text = params.getConstRef(2).getString();
    const DataType list = params.getConstRef(3);
    const long defaultSelection = params.getConstRef(4).getLong();
    return DataType(window->execute(caption, text, list, defaultSelection));
}

// A user-interface command whose parameter errors come back as its usage
// text, a line break and the reason.
DataType withUsageOnError(DataType (*command)(const DMContainerType&), const DMContainerType& params,
                          const char* usage) {
    try {
        return command(params);
    } catch (const DMException& e) {
        return DataType(std::string(usage) + "\r\n" + e.message());
    }
}

// Marks the node found at "/" from the base node as clean. It returns the command's name as text
// whether or not a base node or root exists.
DataType computeAllNodes(Node* baseNode) {
    if (baseNode) {
        if (Node* root = baseNode->getNode(NDX("/"))) root->setClean();
    }
    return DataType("computeAllNodes");
}

// Writes the first parameter, a container, into the base node. callExtension reaches this under
// the command name "test".
DataType writeIntoBaseNode(const DMContainerType& params, Node* baseNode) {
    if (params.size() == 0) return DataType();
    return DataType(DMStructToNodeConverter::setNodeFromContainer(params.getConstRef(1), baseNode));
}

}  // namespace

// Counts only data nodes of the five scalar types listed below; every other node is skipped
// without being counted.
void DFSStoreOldValues::onEnter(Node* node) {
    if (!node || !node->isDataNode()) return;
    switch (node->getType()) {
    case DataType::INT:
    case DataType::DOUBLE:
    case DataType::STRING:
    case DataType::DATE:
    case DataType::CURRENCY:
        break;
    default:
        return;
    }
    // Read-only values come from the schema and external ones are kept
    // outside the case, so neither is the case's own value to remember
    // (the same rule as the gathering of a case's values).
    if (node->options() & (Node::OPT_READONLY | Node::OPT_EXTERNAL)) return;
    node->setMeta(m_metaName, node->get());
    ++m_count;
}

// The parameters are unpacked into a container once, and every handler reads from that container.
DataType callExtension(const std::string& command, const DataType& parameters, Node* baseNode) {
    DMContainerType params;
    parameters.get(params);
    // Returns the parameters unchanged, which shows how the arguments arrived.
    if (command == "showParams") return parameters;
    if (command == "storeMeta") return storeMeta(params, baseNode);
    if (command == "callImportScript") return callImportScript(params, baseNode);
    if (command == "messageBox")
        return withUsageOnError(messageBox, params,
                                "Falsche Parameter: STRING Caption, STRING Icon, STRING Message, CONTAINER "
                                "Buttons, STRING DefaultButton");
    if (command == "progressBox")
        return withUsageOnError(progressBox, params, "Falsche Parameter: STRING ProgressCommand, STRING Caption, ...");
    if (command == "listWindow")
        return withUsageOnError(listWindow, params,
                                "Falsche Parameter: STRING Caption, STRING Text, CONTAINER AuswahlListe, STRING "
                                "StandardAuswahl");
    if (command == "computeAllNodes") return computeAllNodes(baseNode);
    if (command == "test") return writeIntoBaseNode(params, baseNode);
    return DataType("Command nicht gefunden: " + command);
}

// Clearing the result first means that every early return leaves it empty.
void DMInterpreter::f_callExtension(DataType& result) {
    result.del_ptr();
    const std::string command = m_tokenText;
    // The command is a bare name; anything else leaves the call malformed.
    if (m_token != TK_IDENT) {
        match(TK_IDENT);
        return;
    }
    match(TK_IDENT);
    // With no comma after the name, the command gets an empty parameter list.
    DataType parameters(DMContainerType(new DMContainerList()));
    if (m_token == ',') {
        // A separate interpreter evaluates the parameters from the current position. This
        // interpreter then skips the same expressions so that its own token position ends up past
        // them.
        DMInterpreter evaluator(m_pContext, m_pVariables);
        parameters = evaluator.containerFromParamList(m_pos, m_pBaseNode, m_pVariables, false);
        while (m_token == ',') {
            match(',');
            skip_expr();
        }
    }
    try {
        result = callExtension(command, parameters, m_pBaseNode);
    } catch (const DMException&) {
        result.del_ptr();
    }
}
