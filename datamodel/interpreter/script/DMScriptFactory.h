#pragma once
// Turns the type bytes of a compiled script into element objects. Each
// dialect has its own factory: it creates its own types and its header and
// hands every other byte to DMScriptFactory, which knows the base language.

#include <cstdint>

class DMScriptElement;
class DMScriptFileContext;
class DMScriptFileHeader;

class DMScriptFactoryBase {
public:
    virtual ~DMScriptFactoryBase();
    // Reads the type byte and, for a known type, the element; null for type
    // 0, for an unknown type (nothing more is consumed) and for an element
    // that cannot be read (it is deleted again).
    virtual DMScriptElement* createFromContext(DMScriptFileContext& fileContext, DMScriptElement* parent) const;
    // A new unread element of the type; null for an unknown type.
    virtual DMScriptElement* createByType(std::uint8_t type, DMScriptElement* parent) const = 0;
    virtual DMScriptFileHeader* createHeader() const = 0;
};

class DMScriptFactory : public DMScriptFactoryBase {
public:
    // Type bytes of the base language.
    enum ElementType : std::uint8_t {
        TYPE_NONE = 0,
        TYPE_BLOCK = 1,
        TYPE_WHILE = 2,
        TYPE_SELECT = 3,
        TYPE_SELECTNUM = 4,
        TYPE_IFELSE = 5,
        TYPE_ASSIGN = 6,
        TYPE_OUTPUT = 7,
        TYPE_PRINT = 8,
        TYPE_INPUT = 9,
        TYPE_ERROR = 10,
        TYPE_DEFINE = 11,
        TYPE_TABLE = 12,
        TYPE_CALL_FUNCTION = 13,
        TYPE_RETURN = 14,
        TYPE_FOR = 15,
        TYPE_SWITCH_CASE = 16,
        TYPE_TABEDIT = 17,
        TYPE_TRY = 18,
        TYPE_DELETE = 19,
        TYPE_FILE_DIALOG = 20
    };

    // The base-language types 1 to 20; null for every other byte.
    DMScriptElement* createByType(std::uint8_t type, DMScriptElement* parent) const override;
};
