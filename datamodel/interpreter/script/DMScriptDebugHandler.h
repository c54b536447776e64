#pragma once
// Hooks through which a script debugger can follow a run: breakpoints, a
// debug mode, the statement at which a run is halted and a callback that
// receives file, line, node and variables. No statement calls them yet; the
// handler the run-time context starts with does nothing.

#include <string>
#include <vector>

class DMIVariable;
class DMScriptContext;
class DMScriptElement;
class Node;

class DMScriptDebugHandlerInterface {
public:
    virtual void debugStart() = 0;
    virtual void debugStop() = 0;
    virtual bool handleScriptDebug(const std::string& file, int line, Node* node, DMIVariable* variables) = 0;
    virtual void setFileBreakPoint(const std::string& file, int line) = 0;
    virtual bool clearBreakPoint(const std::string& file, int line) = 0;
    virtual void clearBreakPoints() = 0;
    virtual int getNumberOfBreakPoints() const = 0;
    virtual std::string getBreakPointString(int index) const = 0;
    virtual bool handleScriptDebugForDMScript(DMScriptContext& context, DMScriptElement* element,
                                              DMScriptElement* second) = 0;
    virtual void sendDebugData(const std::string& file, int line, Node* node, DMIVariable* variables) = 0;
    virtual bool checkDebugBreak(const std::string& file, int line) = 0;

protected:
    ~DMScriptDebugHandlerInterface() = default;
};

class DMScriptDebugHandler : public DMScriptDebugHandlerInterface {
public:
    // A breakpoint: a file and a line in it.
    struct BreakPointSpec {
        std::string m_fileName;
        int m_line = 0;

        // "<file> -#<line>"
        std::string asString() const;
        // Equal lines and equal file names, compared by name and extension
        // in lower case; directories do not count.
        bool operator==(const BreakPointSpec& other) const;
        bool operator!=(const BreakPointSpec& other) const { return !(*this == other); }
    };

    // Records a halted run for as long as it lives.
    class StoreHaltedState {
    public:
        StoreHaltedState(DMScriptDebugHandler* handler, DMScriptContext* context, DMScriptElement* element,
                         DMScriptElement* second);
        ~StoreHaltedState();
        StoreHaltedState(const StoreHaltedState&) = delete;
        StoreHaltedState& operator=(const StoreHaltedState&) = delete;

    private:
        DMScriptDebugHandler* m_pHandler;
    };

    DMScriptDebugHandler() = default;
    virtual ~DMScriptDebugHandler();

    void debugStart() override;
    void debugStop() override;
    bool handleScriptDebug(const std::string& file, int line, Node* node, DMIVariable* variables) override;
    void setFileBreakPoint(const std::string& file, int line) override;
    // Removes nothing; false.
    bool clearBreakPoint(const std::string& file, int line) override;
    void clearBreakPoints() override;
    int getNumberOfBreakPoints() const override;
    std::string getBreakPointString(int index) const override;
    bool handleScriptDebugForDMScript(DMScriptContext& context, DMScriptElement* element,
                                      DMScriptElement* second) override;
    // Composes the information text (see composeDebugText) and keeps it.
    void sendDebugData(const std::string& file, int line, Node* node, DMIVariable* variables) override;
    // True in debug mode; a breakpoint starts the debug mode.
    bool checkDebugBreak(const std::string& file, int line) override;

    bool isBreakPoint(const std::string& file, int line) const;
    void enterHaltedState(DMScriptContext* context, DMScriptElement* element, DMScriptElement* second);

    bool isDebugMode() const { return m_debugMode; }
    bool isHalted() const { return m_halted; }
    DMScriptContext* haltedContext() const { return m_pHaltedContext; }
    DMScriptElement* haltedElement() const { return m_pHaltedElement; }
    const std::vector<BreakPointSpec>& breakPoints() const { return m_breakPoints; }
    // The text the last sendDebugData composed.
    const std::string& lastDebugText() const { return m_lastDebugText; }

    // "<file> <line>", "Aktueller Knoten: <node>", 26 hyphens, the
    // variables, 26 hyphens; one line each.
    static std::string composeDebugText(const std::string& file, int line, const std::string& nodeText,
                                        const std::string& variablesText);

private:
    void leaveHaltedState();

    bool m_debugMode = false;
    std::vector<BreakPointSpec> m_breakPoints;
    DMScriptContext* m_pHaltedContext = nullptr;
    DMScriptElement* m_pHaltedElement = nullptr;
    DMScriptElement* m_pSecondElement = nullptr;
    bool m_halted = false;
    std::string m_lastDebugText;
};

class DMScriptDebugHandlerProvidingCallbackFunction : public DMScriptDebugHandler {
public:
    using Callback = void (*)(const char* file, int line, const char* nodeText, const char* variablesText);

    // Answers the previous callback.
    Callback setScriptDebugHandler(Callback callback);
    // Hands file, line, node text and variables text to the callback, if
    // one is set.
    void sendDebugData(const std::string& file, int line, Node* node, DMIVariable* variables) override;
    // A callback that composes the information text and writes it to the
    // debug output.
    static void defaultScriptDebugInfoHandler(const char* file, int line, const char* nodeText,
                                              const char* variablesText);

private:
    Callback m_callback = nullptr;
};
