#pragma once
// A German tax number between its printed form, which differs from state
// to state, and the uniform 13-digit form of the filing interface; the
// input mask of each state, the federal tax-office number derived from a
// printed number, and the office digits shown in front of it. State codes
// are the leading digits of the four-digit federal office number: 5
// (Nordrhein-Westfalen) and 9 (Bayern) one digit, the others two.

#include <map>
#include <string>

class ElsterSteuernummer {
public:
    ElsterSteuernummer();
    virtual ~ElsterSteuernummer();

    void setSteuernummer(const std::string& printed);
    void setBundesland(int stateCode);
    // Also the state code: the leading digit for 5... and 9..., else two.
    void setFinanzamtNr(int officeNumber);
    // False, nothing changed, without a state code.
    bool processSteuernummer();

    // The mask of a state (0: the own one); "????????" for an unknown one.
    std::string getSteuernummerMask(int stateCode) const;
    // Exactly four characters, filled with "0" at the right.
    std::string getElsterFinanzamtNr() const;
    // 13 characters: office, "0", district, tail.
    std::string getElsterSteuernummer() const;
    int getFinAmtFromSteuernummer() const;
    // "??" for an office number of 1000 or less.
    std::string getDisplayFinAmtNr() const;
    std::string getSteuernummerOhneFinAmt() const;

    int getBundesland() const { return m_stateCode; }
    int getFinanzamtNr() const { return m_officeNumber; }

private:
    std::map<int, std::string> m_masks;
    std::string m_printed;
    int m_stateCode = 0;
    int m_officeNumber = 0;
    std::string m_digits;
    std::string m_stateCodeText;
    std::string m_officePart;
    std::string m_district;
    std::string m_tail;
};
