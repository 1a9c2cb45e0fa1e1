#pragma once
#include <QString>
#include <array>

namespace domv {

// One merge field: its cell in a merge row and column of the data source
// (position), the key a document stores (number, never changed), the name in
// guillemets shown to the user and used as the column heading, and a short
// description for the field list.
struct Serienfeld {
    int position;
    int nummer;
    const char16_t* name;
    const char16_t* beschreibung;
};

// The fixed vocabulary of the merge fields, in position order.
class Serienfelder {
public:
    static constexpr int kAnzahl = 283;
    static const std::array<Serienfeld, kAnzahl>& alle();
    // The position of a field number; -1 for a number that is no field.
    static int positionVonNummer(int nummer);
    static QString name(int position);
    static QString beschreibung(int position);
    // Fields whose value is a table in fixed columns (the dunned items, the
    // index-rent computation): they read right only in a fixed-pitch font.
    static bool festeBreite(int nummer);
};

}
