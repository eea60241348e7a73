#pragma once
// The contractor filter group FK: the filter the user last confirmed in the contractor filter
// window, one copy for the whole process. The filter window, the contractor list and the host
// (through POBIERZFK / USTAWFK) read and write it whole: fk() copies it out and setFk() copies
// a group in, each under the group's lock, so that no reader ever sees half of a change.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/values/decimal.h"
#include "platform/vorrun/group_xml.h"

namespace qv::framework {

// The 29 fields in the group's order. Texts are UTF-8 and hold at most the characters noted
// (the field description cuts what comes in as XML to them).
struct FK {
    std::uint8_t DOST_ODB = 0;    // 0 all, 1 suppliers, 2 customers, 3 suppliers and customers
    std::uint8_t PLATNIKVAT = 0;  // 2 all, 1 VAT payers, 3 others; 0 = never set or cleared
    std::string ID_KONTRAHENTA;   // 20: the contractor's id as digits; empty or 0 = any
    std::string NAZWA;            // 49: beginning of the name
    double ID_KLAS = 0;           // classification; 0 = any
    double ID_GRUP = 0;           // price group; 0 = any
    double ID_PLATNIKA = 0;       // paying contractor; 0 = any
    std::string KOD;              // 6: beginning of the postcode
    std::string WOJEWODZTWO;      // 30: beginning of the province
    std::string MIASTO;           // 29: beginning of the town
    std::string ULICA;            // 29: part of the street and number
    std::string KRAJ;             // 4: beginning of the country symbol
    std::uint8_t CZY_LIMIT = 0;   // 1 = the credit-limit range applies
    Decimal LIMIT = Decimal().rounded(2);
    Decimal LIMIT_DO = Decimal().rounded(2);
    std::uint8_t CZY_TERMINNAL = 0;  // 1 = the receivables payment-term range applies
    std::int32_t TERMINNAL = 0;
    std::int32_t TERMINNAL_DO = 0;
    std::uint8_t CZY_TERMINZOB = 0;  // 1 = the liabilities payment-term range applies
    std::int32_t TERMINZOB = 0;
    std::int32_t TERMINZOB_DO = 0;
    std::string WYROZNIK;           // 50: beginning of the distinguishing mark
    double ID_HANDLOWCA = 0;        // salesman (employee); 0 = any
    std::string TAB_USE;            // 1000: the ten classifier values, 100 characters each
    std::string NUMER_KONTA;        // 49: part of a bank account number
    std::string NAZWA_PELNA;        // 100: beginning of the full name
    std::uint8_t KONTRAHENTUE = 0;  // 1 = EU contractors only
    std::uint8_t ZABLOKOWANY = 0;   // 0 all, 1 blocked only, 2 not blocked only
    std::string UWAGI;              // 99: part of the remarks

    friend bool operator==(const FK&, const FK&) = default;
};

// Characters of FK:TAB_USE (ten values of 100).
inline constexpr std::size_t kTabUseWidth = 1000;
// The longest XML text USTAWFK reads; the rest of a longer text is cut off.
inline constexpr std::size_t kFkXmlLimit = 65535;

// The default state: kind 0 ("wszyscy"), VAT payer 2 ("wszyscy"), TAB_USE all blanks, every
// other field 0 or empty. It selects every contractor.
FK defaultFk();

// The field description of a group (names "FK:DOST_ODB" ..., types, widths, in order) over the
// given instance, for GRUPADOXML and XMLDOGRUPY.
vorrun::Group fkDescription(FK& group);

// The process's group, copied out whole.
FK fk();
// Copies a whole group in (the filter window's "Zatwierdź").
void setFk(const FK& group);
// Clears every field outright (the list's removal of its filters): VAT payer 0 afterwards.
void clearFk();

// Why the XML text, cut to kFkXmlLimit characters, cannot set the group: the field whose text is
// not a number that field keeps ("FK:ID_KLAS: not a number"), or the text's own fault (not
// UTF-8, a character XML forbids such as &#0;, not XML, a root other than FK, two roots).
// Empty when it can; blank text can (it resets the group).
std::string fkXmlFault(std::string_view xml);
// Sets the group from XML text (exported). Empty or blank text resets it to the default state;
// otherwise the text, cut to kFkXmlLimit characters, sets the fields it names. A text with a
// fault (fkXmlFault) sets nothing at all.
void USTAWFK(std::string_view xml);
// The group as XML text (exported); a group never set or cleared (VAT payer 0) is reset first.
std::string POBIERZFK();

// The SQL condition of the group on the contractor table under alias A; empty when the group
// selects every contractor. The form without arguments reads the process's group.
std::string FiltrKontrahentaSQL(const FK& group);
std::string FiltrKontrahentaSQL();

}  // namespace qv::framework
