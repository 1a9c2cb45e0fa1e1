#pragma once

namespace domv {

// Registers the loaders of the journals with the lists window: "LoadJournal"
// (0/2 "Journal" and 0/3 "Buchungen nach Konten") and "LoadJournalEinAus" (0/4
// "Journal (Ist-Buchhalt.)").
void journallistenEinrichten();

}
