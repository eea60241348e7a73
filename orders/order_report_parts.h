#pragma once
// What the order reports (the order list 206, the orders and reservations per article 208 and
// the order history of an article 209) share: their heading bands, the notes they print, the
// warehouse and company lines, the orders access condition and the opening changes to the
// report.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/report.h"

namespace qv::orders::reports {

// The note of a list condition or a condition other than the report's own.
inline constexpr const char* kFilterNote = "Uwaga! Ustawiono filtry danych w programie.";
// The note of a user whose orders access filter is not blank.
inline constexpr const char* kAccessNote =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego "
    "użytkownika.";
// The warning of a report that cannot be prepared; the driver's text, when there is one, goes
// between the two lines.
inline constexpr const char* kPreparationFailed = "Wystąpił błąd podczas przygotownia raportu!";
inline constexpr const char* kTryAgain = "Proszę spróbować ponownie wykonać ten raport.";

// Control names of the heading bands.
inline constexpr const char* kFilterNoteControl = "STRING_FILTR";
inline constexpr const char* kFooter = "STRING7";

// The warning of a failed preparation, with the driver's text when given.
std::string preparationFailed(std::string_view driverText = {});

// MAGAZYNOPIS: the warehouse's symbol & "  (" & its clipped name & ")", at most 50 characters;
// empty when the warehouse does not exist.
std::string magazynOpis(std::int64_t idMagazynu);
// NFIRMY: the company's name, at most 50 characters; empty when there is none.
std::string nazwaFirmy(std::int64_t idFirmy);
// The logged-in user's orders access condition (on the alias "a" of the orders), clipped.
std::string ordersAccessCondition();
// Two conditions joined with " and ", each in parentheses; either alone when the other is
// blank.
std::string bothConditions(const std::string& first, const std::string& second);

// The values the heading bands show and the report's opening changes: the boxes lose their
// fill unless "DrukujTlo" is "Tak", the filter note shows with the flag, the footer STRING7 is
// the program's footer with today's date.
struct Heading {
    std::string nfirmy;
    std::string magazynOpis;
    std::string uwagi;
    bool filterNote = false;
};
void openHeading(report::Report& r, const Heading& heading,
                 std::initializer_list<std::string_view> shadedBoxes);

// The heading bands: NAGLOWEKRAPORTUP (the title value `title`, "Wydrukowano dnia:" DZIS and
// `more`), INFORMACJANAGLOWKOWA ("Firma:" NFIRMY, "Magazyn:" MAGAZYNOPIS, "Zakres dat:"
// GLO:ZAKRESOPIS, the hidden filter note, UWAGI).
report::Band naglowekRaportu(const char* title, std::vector<report::Control> more = {});
report::Band informacjaNaglowkowa();
// MASTER_HEADER: the shaded caption box BOX3 across the table, the captions, and the rules
// LINE_H<n> at the column edges given.
report::Band masterHeader(std::vector<report::Control> captions,
                          const std::vector<std::int32_t>& edges);

// A layout of the order reports: A4 portrait, the order documents' detail area, the bands
// given and the page band with the footer STRING7.
report::Layout reportLayout(std::vector<report::Band> bands);

}  // namespace qv::orders::reports
