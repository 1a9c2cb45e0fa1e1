#pragma once

namespace domv {

// Registers the loaders of the money lists of the group "Buchhaltung" with the
// lists window: "LoadUebersichtBankkonto" (0/0), "LoadKontoauszug" (0/1 and
// 0/7), "LoadOPListe" (0/5) and "LoadFinanzstatus" (0/6).
void buchhaltungslistenEinrichten();

}
