#pragma once
// Texts that the printouts of every subsystem share.

#include <string>
#include <string_view>

namespace qv::framework {

// The program version a footer prints ("Wydrukowano z programu Tovarix dla Windows (wersja
// ...)"): the last four characters of the database version (GLO:WERSJABAZY) as four digits,
// laid out as one digit, a point, two digits, a point, one digit: "3.1.8610" prints "8.61.0".
// A shorter version fills with leading zeros ("61" prints "0.06.1"); one whose last four
// characters are not digits, or an empty one, prints "0.00.0".
std::string wersjaStopki(std::string_view wersjaBazy);

}  // namespace qv::framework
