/*
 * Holds the picker's rules as two constant tables and functions that look them up. A selection
 * type leads to a list condition, a tree node and a refusal text, and klassePruefen joins that
 * text with the class test in akzeptiert. Tree nodes refer to each other by their position in the
 * node table. The remaining functions map a class or node to a refusal, where an empty string
 * means no objection. Nothing here keeps changing state, so calls may come in any order.
 */
#include "accounting/KontoAuswahl.h"

namespace domv::KontoAuswahl {

namespace {
// Both ends belong to the range.
bool zwischen(int k, int von, int bis) { return k >= von && k <= bis; }

// The income and advance-payment classes; 60190 is the owners' credit account.
const char* const kEinnahmenVZ =
    "and (((KKLASSE>=10 and KKLASSE<=19) or (KKLASSE>=110 and KKLASSE<=170)) and KNR<>60190)";

// One selection type: the condition for the list, the node for the tree and the text shown when
// akzeptiert says no.
struct Art {
    const char* liste;
    int knoten;
    const char* meldung; // nullptr: every class is accepted
};

// The position of a row is its type number, which akzeptiert and the filter functions also use as
// literals. Inserting a row in the middle would shift every later type, so a new type belongs at
// the end, together with a higher kAnzahlArten.
const std::array<Art, kAnzahlArten>& arten()
{
    static const std::array<Art, kAnzahlArten> a = {{
        {"", kKnotenUnveraendert, nullptr},
        {"and KKLASSE=1", 1, "Bitte wählen Sie ein Ausgabekonto aus."},
        {"and (KKLASSE=1 or KKLASSE=71)", 1, "Bitte wählen Sie ein Ausgabekonto oder Kreditorenkonto aus."},
        {"and KKLASSE=19", 2, "Bitte wählen Sie ein Einnahmekonto aus."},
        {kEinnahmenVZ, 2, "Bitte wählen Sie ein Einnahmekonto oder Vorauszahlungskonto aus."},
        {"and ((((KKLASSE>=10 and KKLASSE<=19) or (KKLASSE>=110 and KKLASSE<=170)) and KNR<>60190) "
         "or (KKLASSE>=60 and KKLASSE<=64))",
         2, "Bitte wählen Sie ein Einnahmekonto, Vorauszahlungskonto oder Debitorenkonto aus."},
        {"and (KKLASSE=19 or (KKLASSE>=60 and KKLASSE<=64))", 8,
         "Bitte wählen Sie ein Einnahmekonto oder Debitorenkonto aus (kein Vorauszahlungskonto)."},
        {"and KKLASSE=60", 8, "Bitte wählen Sie ein Bewohnerkonto aus."},
        {"and KKLASSE=62", 9, "Bitte wählen Sie ein Eigentümerkonto aus."},
        {"and (KKLASSE=60 or KKLASSE=62)", 8, "Bitte wählen Sie ein Bewohner- oder Eigentümerkonto aus."},
        {"and (KKLASSE>=10 and KKLASSE<=12)", 2, "Bitte wählen Sie ein Bewohner-Vorauszahlungskonto (Einnahmen) aus."},
        {"and ((KKLASSE>=15 and KKLASSE<=17) or (KKLASSE>=110 and KKLASSE<=170))", 2,
         "Bitte wählen Sie ein Eigentümer-Vorauszahlungskonto (Einnahmen) aus."},
        {"and KKLASSE=20", 4, "Bitte wählen Sie ein Bankkonto aus."},
        {"", kKnotenUnveraendert, nullptr},
        {"and KKLASSE=71", 11, "Bitte wählen Sie ein Kreditorenkonto aus."},
        {"and KKLASSE=27", 6, "Bitte wählen Sie ein Passivkonto aus."},
        {"and (KKLASSE=1 and RLPOS is not null)", 1, "Bitte wählen Sie ein Rücklagenkonto aus."},
        {"and (KKLASSE=27 and RLPOS is not null)", 6, "Bitte wählen Sie ein passives Rücklagenbestandskonto aus."},
        {"and (KKLASSE>=20 and KKLASSE<=27)", 4, "Bitte wählen Sie ein Bestandskonto aus."},
        {"and KKLASSE=64", 10, "Bitte wählen Sie ein Debitor (Sonstig) aus."},
        {"and KKLASSE=13", kKnotenUnveraendert, nullptr},
        {"and KKLASSE=18", kKnotenUnveraendert, nullptr},
        {"and KKLASSE=22", kKnotenUnveraendert, nullptr},
        {"and KKLASSE=24", kKnotenUnveraendert, nullptr},
        {"and (KKLASSE=1 or KKLASSE=24 or KKLASSE=71 or KNR=99990)", kKnotenUnveraendert,
         "Bitte wählen Sie ein Ausgabekonto, Lieferantenkonto oder Bestandskonto aus."},
        {"and (KKLASSE=1 or KKLASSE=24 or KNR=99990)", kKnotenUnveraendert,
         "Bitte wählen Sie ein Ausgabekonto oder Bestandskonto aus."},
        {"and (KKLASSE=19 or KKLASSE=24)", kKnotenUnveraendert, nullptr},
        {"and (KKLASSE=19 or KKLASSE=24 or KNR=99990 or (KKLASSE>=60 and KKLASSE<=64))", kKnotenUnveraendert, nullptr},
        {"and ((KKLASSE=20 or KKLASSE=24 or KKLASSE=27) and RLPOS is null)", 4,
         "Bitte wählen Sie ein Bestandskonto aus (Aktiv oder Passiv, kein Rücklagen Konto)."},
        {"and (KKLASSE=1 or KKLASSE=19 or KKLASSE=24 or KKLASSE=71 or KNR=99990)", kKnotenUnveraendert,
         "Bitte wählen Sie ein Ausgabekonto, Einnahmekonto, Lieferantenkonto oder Bestandskonto aus."},
        {"and (KKLASSE=24 or KKLASSE=30)", kKnotenUnveraendert, nullptr},
    }};
    return a;
}

// Guards the table lookups: an art outside 0 to 30 must not become an index.
bool gueltig(int art) { return art >= 0 && art < kAnzahlArten; }

// The class test in code, separate from the SQL text in arten(); changing one does not change the
// other. The account number matters only for types 24, 25 and 29, where 99990 passes whatever its
// class, and rlpos only for types 16 and 17.
bool akzeptiert(int art, int k, int knr, bool rlpos)
{
    switch (art) {
    case 1: return k == 1;
    case 2: return k == 1 || k == 71;
    case 3: return k == 19;
    case 4: return zwischen(k, 10, 19);
    case 5: return zwischen(k, 10, 19) || zwischen(k, 60, 64);
    case 6: return k == 19 || zwischen(k, 60, 64);
    case 7: return k == 60;
    case 8: return k == 62;
    case 9: return k == 60 || k == 62;
    case 10: return zwischen(k, 10, 12);
    case 11: return zwischen(k, 15, 17);
    case 12: return k == 20;
    case 14: return k == 71;
    case 15: return k == 27;
    case 16: return k == 1 && rlpos;
    case 17: return k == 27 && rlpos;
    case 18: return zwischen(k, 20, 27);
    case 19: return k == 64;
    case 24: return k == 1 || k == 24 || k == 71 || knr == 99990;
    case 25: return k == 1 || k == 24 || knr == 99990;
    case 28: return k == 20 || k == 24 || k == 27;
    case 29: return k == 1 || k == 19 || k == 24 || k == 71 || knr == 99990;
    // Reached by types 0, 13, 20 to 23, 26, 27 and 30. They have no refusal text in the table
    // either, so klassePruefen does not even ask for them.
    default: return true;
    }
}
}

// The second value of a row is the parent's position in this same array, and the kKnoten constants
// are positions too, so reordering rows means adapting both. For example, "Bewohner" at 8 names 7,
// "Debitoren", as its parent.
const std::array<Knoten, kAnzahlKnoten>& knoten()
{
    static const std::array<Knoten, kAnzahlKnoten> k = {{
        {"Sachkonten", -1, 1, 1, -1},
        {"Betriebsausgaben", 0, 1, 1, 1},
        {"Einnahmen", 0, 10, 19, 19},
        {"Bestandskonten", -1, 20, 20, -1},
        {"Banken/Kassen", 3, 20, 20, -1},
        {"Rücklagen (A)", 3, 22, 22, -1},
        {"Rücklagen (P) /Sonst.", 3, 24, 30, 24},
        {"Debitoren", -1, 60, 60, -1},
        {"Bewohner", 7, 60, 60, -1},
        {"Eigentümer", 7, 62, 62, -1},
        {"Sonstige", 7, 64, 64, 64},
        {"Kreditoren (Lieferanten)", -1, 71, 71, -1},
    }};
    return k;
}

// A number outside the table falls back to the operating expenses node.
int auswahlKnoten(int n)
{
    if (n < 0 || n >= kAnzahlKnoten)
        return kKnotenBetriebsausgaben;
    // The first child in table order wins: 3 becomes 4 and 7 becomes 8, while 11 has no child and
    // stays 11. One pass is enough because no child has children of its own.
    for (int c = 0; c < kAnzahlKnoten; ++c)
        if (knoten()[size_t(c)].eltern == n)
            return c;
    return n;
}

// Node 4 gives "Bestandskonten - Banken/Kassen", node 11 only its own caption, and a number
// outside the table an empty string.
QString knotenBeschriftung(int n)
{
    if (n < 0 || n >= kAnzahlKnoten)
        return {};
    const Knoten& k = knoten()[size_t(n)];
    const QString eigen = QString::fromUtf8(k.caption);
    if (k.eltern < 0)
        return eigen;
    return QString::fromUtf8(knoten()[size_t(k.eltern)].caption) + QStringLiteral(" - ") + eigen;
}

// Empty does not prove that the node has a class for new accounts: node 11 gets no refusal here,
// yet its neueKlasse is -1.
QString neuAblehnung(int n)
{
    switch (n) {
    case kKnotenBanken:
        return QStringLiteral("Banken/Kassen können hier nicht neu angelegt werden. Unter Haus-Daten-Bankkonten können Sie "
                              "dem Haus neue Bankkonten zuordnen. Diese Bankkonten werden hier aufgelistet.");
    case kKnotenRuecklagenA:
        return QStringLiteral("Rücklagen-Bestandskonten können hier nicht neu angelegt werden. Im Register Verwaltung - "
                              "Konten -Rücklagekonten können Sie neue Rücklagekonten für ein WEG-Haus anlegen.");
    case kKnotenBewohner:
    case kKnotenEigentuemer:
        return QStringLiteral("Bewohner/Eigentümer können hier nicht neu angelegt werden. Sie werden automatisch bei "
                              "Neuanlage einer Wohnung angelegt.");
    default:
        return {};
    }
}

// Each non-empty piece begins with "and", so it can only follow an existing where condition. An
// invalid type gives an empty string, the same as a type that lists all classes.
QString listenBedingung(int art)
{
    return gueltig(art) ? QString::fromUtf8(arten()[size_t(art)].liste) : QString();
}

int typKnoten(int art)
{
    return gueltig(art) ? arten()[size_t(art)].knoten : kKnotenUnveraendert;
}

// The order of the tests matters: the validity check protects the table access, and a row without
// text accepts before the class is looked at. Type 16 with class 1 but no reserve position ends in
// the refusal text.
QString klassePruefen(int art, int klasse, int knr, bool mitRuecklagenPosition)
{
    if (!gueltig(art) || !arten()[size_t(art)].meldung || akzeptiert(art, klasse, knr, mitRuecklagenPosition))
        return {};
    return QString::fromUtf8(arten()[size_t(art)].meldung);
}

// These are the types whose list condition names class 71.
bool zeigtLieferantenFilter(int art)
{
    return art == 2 || art == 14 || art == 24 || art == 29;
}

// Type 0 has no condition; the others are those whose condition covers class 60 or 62. Type 19
// covers only class 64 and is left out.
bool zeigtPersonenFilter(int art)
{
    return art == 0 || (art >= 5 && art <= 9) || art == 27;
}

// Classes without a branch, such as 1, 19, 22, 24 and 27, give an empty string, so any further
// test is up to the caller.
QString loeschenAblehnung(int k)
{
    // Class 18 lies outside this range, although aendernAblehnung refuses it.
    if (zwischen(k, 10, 17))
        return QStringLiteral("Bewohner/Eigentümer VZ können hier nicht gelöscht werden. Sie können die Zahlungsart in "
                              "Haus-Daten-Zahlungen löschen.");
    if (k == 20)
        return QStringLiteral("Banken/Kassen können hier nicht gelöscht werden. Unter Haus-Daten-Bankkonten können Sie die "
                              "Zuordnung aufheben.");
    if (k == 60 || k == 62)
        return QStringLiteral("Bewohner/Eigentümer können hier nicht gelöscht werden. Sie werden automatisch gelöscht, "
                              "wenn Sie eine Wohnung löschen.");
    if (k == 71)
        return QStringLiteral("Kreditoren können hier nicht gelöscht werden. Löschen Sie bitte Kreditoren unter Register "
                              "Verwaltung -> Gruppe Adressen -> Schalter Lieferanten.");
    if (zwischen(k, 110, 170))
        return QStringLiteral("Die Rücklagen-Vorauszahlung kann hier nicht gelöscht werden. Sie können die Zahlungsart "
                              "löschen, indem Sie die Rücklagenposition entfernen.");
    if (k == 30)
        return QStringLiteral("Das Saldovortragskonto/Verrechnungskonto kann nicht gelöscht werden!");
    return {};
}

// Each branch supplies only the first half of the sentence; the shared ending is added at the
// bottom. Other classes leave through the else before that, so they get an empty string and not a
// lone ending.
QString aendernAblehnung(int k)
{
    QString text;
    if (zwischen(k, 10, 18))
        text = QStringLiteral("VZ-Positionen für Bewohner/Eigentümer werden unter Haus-Daten-Zahlungen automatisch angelegt");
    else if (k == 20)
        text = QStringLiteral("Banken werden unter Haus-Daten-Bankkonten zugeordnet");
    else if (k == 22)
        text = QStringLiteral("Rücklagekonten (Festgelder/Sparbuch) werden im Register Verwaltung - Konten -Rücklagekonten "
                              "bearbeitet");
    else if (k == 30)
        text = QStringLiteral("Saldovortrag und Verrechnungskonten wurde automatisch angelegt");
    else if (k == 60 || k == 62)
        text = QStringLiteral("Bewohner/Eigentümer Konten werden aut. bei der Neuanlage einer Wohnung angelegt");
    else if (k == 71)
        text = QStringLiteral("Lieferanten werden unter Stammdaten-Lieferanten bearbeitet");
    else
        return {};
    // The text ends in a question, so the caller has to offer an answer and not just show a
    // message. The \r characters are line breaks.
    return text + QStringLiteral("\rund können hier nicht geändert werden.\r\r"
                                 "Möchten Sie anschliessend dem Konto ein DATEV-Konto zuordnen?");
}

QString neuInListenansicht()
{
    return QStringLiteral("Zur Neuanlage eines Kontos wird jetzt in die Baumansicht gewechselt.\r"
                          "Klicken Sie im Baum die Art des Kontos an und danach erneut auf \"Neu\".");
}

}
