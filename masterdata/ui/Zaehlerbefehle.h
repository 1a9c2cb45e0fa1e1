#pragma once

namespace domv {

// The meter commands of the main window ("Zählernamen", "Zählerstände vortragen")
// and the new fiscal year ("TNeuesWSDLG" in the window registry).
void ZaehlerbefehleRegistrieren();

inline constexpr const char* kFrageVortragen1 =
    "Sie sollten die Zählerstände für ein neues Abrechnungsjahr erst vortragen, wenn Sie die "
    "Nebenkostenabrechnung/Hausgeldabrechnung/Wirtschaftsplan für das aktuelle Abrechnungsjahr fertig erstellt haben. Fortfahren?";
inline constexpr const char* kFrageVortragen2 =
    "Diese Funktion setzt den Zähler-Endstand als Zähler-Anfangsstand für ein neues Abrechnungsjahr für alle aktuellen "
    "Bewohner/Eigentümer und alle Zähler. Vortrag durchführen?";
inline constexpr const char* kMsgVorgetragen = "Zählerstände wurden vorgetragen.";

}
