#pragma once
// Typed answers from program settings the tax content keeps below
// "/.System.Program": the texts naming the man and the woman of the case,
// whether the navigator shows the spouse, whether the option pages show
// references, and the definition of a menu entry. Missing nodes give
// defaults; only the references switch tells the user of its absence.
// Texts are Windows-1252.

#include "datamodel/model/NDX.h"

#include <cstdint>
#include <string>

class cDataManagement;

class cDMAccess {
public:
    // The texts and flags of a menu entry; a mask bit is set only for a
    // value that was read.
    struct MenuDef {
        static constexpr std::uint32_t CAPTION = 0x01;
        static constexpr std::uint32_t HINT = 0x02;
        static constexpr std::uint32_t TOOLTIP = 0x04;
        static constexpr std::uint32_t ENABLED = 0x08;
        static constexpr std::uint32_t VISIBLE = 0x10;

        std::uint32_t m_mask = 0;
        std::string m_caption;
        std::string m_hint;
        std::string m_tooltip;
        bool m_enabled = false;
        bool m_visible = false;
    };

    // The gateway is not owned.
    explicit cDMAccess(cDataManagement* gateway);
    virtual ~cDMAccess();

    // STRING "PersonentextMann"/"PersonentextFrau" of "Allgemein", else "".
    std::string GetNameOfMan();
    std::string GetNameOfWoman();
    // BOOL "/.System.Program.Navigation.ShowSpouse", else true.
    bool NavShowSpouse();
    // BOOL "/.System.Program.AppModules.OptionenVerweiseEnabled"; without
    // one, true after a critical message box naming the node.
    bool OptionenVerweiseEnabled();
    // The entry at the path below "/.System.Program.Menu": "Caption",
    // "Hint", "Tooltip" (STRING), "Enabled", "Visible" (BOOL).
    MenuDef GetMenuDef(const NDX& relativePath);

private:
    cDataManagement* m_pGateway;
};
