/*
 * Builds SQL text only and runs nothing: a column fragment to splice into a select list, and two
 * complete statements for one document. The document's id reaches both statements through
 * db::sqlNumber.
 */
#include "framework/printout/invoice_closing_sql.h"

#include <string_view>

#include "platform/db/result_channel.h"

namespace qv::framework::printout {

std::string_view articleSymbolColumn(std::uint8_t drukujPKW_SWW) {
    switch (drukujPKW_SWW) {
        case 0:
            return " a.PKWIU";
        case 1:
            return " a.SWWKU";
        default:
            return " a.kod_cn";
    }
}

std::string orderNumbersSql(double dokument, std::uint8_t drukujSpecZamKli, bool pozycjeZaliczki) {
    // One column list serves both the select and the order by, because select distinct allows
    // sorting only by selected columns. Modes other than 1 and 2 take both columns.
    const std::string_view kolumnyZamowien = drukujSpecZamKli == 1 ? "z.nr_zamowienia_klienta"
                                             : drukujSpecZamKli == 2
                                                 ? "z.numer"
                                                 : "z.numer,z.nr_zamowienia_klienta";
    return "select distinct " + std::string(kolumnyZamowien) + " " +
           "from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm " +
           "where " +
           (pozycjeZaliczki ? "tpz.id_pozycji_zamowienia=pdm.id_poz_zam_zal"
                            : "tpz.id_pozycji_zamowienia=pdm.id_poz_zam") +
           " and " + "        z.id_zamowienia=tpz.id_zamowienia and   " +
           "      pdm.id_dok_handlowego=" + db::sqlNumber(dokument) + " order by " +
           std::string(kolumnyZamowien);
}

std::string quantitiesByUnitSql(double dokument) {
    // Each quotient is rounded to four places before the sum, so the total adds up the rounded
    // figures.
    return "select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from "
           "pozycja_dokumentu_magazynowego p                  where p.id_dok_handlowego=" +
           db::sqlNumber(dokument) + " " + "group by p.jednostka ";
}

}  // namespace qv::framework::printout
