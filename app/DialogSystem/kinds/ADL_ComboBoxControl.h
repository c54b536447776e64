#pragma once
// A selection list ("CO"). The entries are the result of the list-items
// expression, built anew whenever needed: plain values, stored by their
// position from 1, or pairs of key and shown text, stored by their key. The
// widget commits the entry's text, ";" and its 0-based index, or a typed
// text, which must name an entry (letter case aside).

#include "app/DialogSystem/controls/ADL_BoundControl.h"

#include <cstdint>
#include <memory>
#include <string>

class ADL_ListItemsExpressionObserver;

class ADL_ComboBoxControl : public ADL_BoundControl {
public:
    ADL_ComboBoxControl();
    explicit ADL_ComboBoxControl(DialogSystem* engine);
    ~ADL_ComboBoxControl() override;

    // Both watch the list-items expression, so that the widget refills
    // when its inputs change.
    void initCtrl(bool insert) override;
    void connectToDM() override;

    DataType getControlData() override;
    // The text of the entry that matches the value; "" for none.
    std::string getDisplayValue() override;
    void loadDmValue() override;
    void saveDmValue() override;
    // Maps the text to an entry, taking the entry's letter case;
    // "valKeinListenElement" when none matches.
    bool preValidate(const char* text, int row) override;
    bool validate(int row, eValidationType kinds) override;
    // 8 points at the active window's resolution, plus 1.
    std::uint16_t getHeight() override;
    static std::uint16_t heightAt(int dotsPerInch);

    // The list; not a container (or an empty one) when there is no list.
    DataType buildStringList();
    // Loads the value; its position when it is a positive integer, else -1.
    int loadSelIndex();
    // Resets the value to the node's default (row -1); returns -1.
    int clear(const char* text, int row);
    std::int16_t getSelIndex() const { return m_nSelIndex; }

    // The shown text of an entry.
    static std::string entryText(const DataType& entry);
    // Whether the entry at the 1-based position stands for the value.
    static bool entryMatches(const DataType& entry, int position, const DataType& value);
    // The 1-based position of the entry whose text is the text, letter
    // case aside; 0 for none.
    static int findEntryPosition(const DataType& list, const std::string& text);
    // What choosing the entry at the position stores: its key when it has
    // one, else the position.
    static DataType entryValue(const DataType& entry, int position);

protected:
    void watchList();

    std::int16_t m_nSelIndex = -55;
    Node* m_pTableNode = nullptr;
    std::unique_ptr<ADL_ListItemsExpressionObserver> m_pListItemsObserver;
};
