#pragma once
// The lookups every document printout makes while it fills its header bands and before it
// e-mails itself: the contractor's e-mail address, the document header text, the company's
// address on a date and the contractor with its address on a date. They open no window of
// their own (the company and contractor lookups warn) and keep nothing between calls; they
// work on the calling thread's record buffers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::framework {

// Size of the header text the printouts hand to PODAJNAGLOWEKMAGAZYNU (a CSTRING(5001)).
inline constexpr std::size_t kNaglowekSize = 5001;

// The contractor's e-mail address (at most 99 characters), empty when there is none: the
// contractor's own address, else the first default contact with an address, else the first
// contact with an address (contacts by their id). Statements that fail count as empty.
std::string POBIERZEMAILKONTRAHENTA(double idKontrahenta);

// The document header text into `header`, cut to the size of the caller's CSTRING: the
// warehouse's own header when the configuration value "NagDokMag" is "Tak" and the warehouse
// has one, else the two header texts of the company in the FIRMA buffer (fetched by the
// caller), joined. A failed warehouse statement leaves the header empty.
void PODAJNAGLOWEKMAGAZYNU(double idMagazynu, std::string& header,
                           std::size_t headerSize = kNaglowekSize);

// The company's address line (at most 39 characters) valid on the date: its latest seat
// address ("S") not after the date, else its default address. The address stays in the
// ADRESY_FIRMY buffer. Without one the user is warned and the text is empty.
std::string PODAJADRESFIRMY(std::int32_t data);

// The contractor into the KONTRAHENT buffer, with its name, NIP and address as valid on the
// date (dbo.QF_Func_AdresKontrahenta). 0 done (contractor id 0: nothing to do, the buffer
// stays), 1 failed: the contractor is missing or the statement failed, and the user has been
// warned.
std::uint8_t PodajAdresKontrahenta(std::int32_t data, double idKontrahenta);

}  // namespace qv::framework
