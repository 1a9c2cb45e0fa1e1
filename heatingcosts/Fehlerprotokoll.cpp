#include "heatingcosts/Fehlerprotokoll.h"

#include "core/report/Report.h"

namespace domv {

namespace {

QString u(const char* t)
{
    return QString::fromUtf8(t);
}

}

QString Fehlerprotokoll::satzNr(int index)
{
    const int nr = index + 1;
    return nr < 10 ? u("0") + QString::number(nr) : QString::number(nr);
}

void Fehlerprotokoll::AddFehler(int index, const QString& text)
{
    m_fehler << u("Satznr.:  ") + satzNr(index) + u("    -    Fehlerbeschreibung:      ") + text;
}

void Fehlerprotokoll::AddWarnung(int index, const QString& text)
{
    m_warnungen << u("Satznr.:  ") + satzNr(index) + u("    -    Warnung:      ") + text;
}

QStringList Fehlerprotokoll::legende(QChar satzart)
{
    // Every line exactly as printed, trailing blanks included: the legend box is a
    // fixed-pitch block and the lines were laid out against each other.
    const char* const a[] = {
        "  - Falsche Satzlänge bedeutet, dass diese nicht dem ARGE-Standard von 128 Zeichen entspricht.",
        "  - Falsche Satzart bedeutet, dass es sich um die falsche Satzart für die gerade durchzuführende Operation handelt.    ",
        "    ( A = Einlesen des A-Satzes / D = Einlesen der Heizkosten / W = Einlesen der Kaltwasserkosten )  ",
        "  - Keine gültige Kundennummer bedeutet, dass diese kein numerischer Wert ist, wie im ARGE-Standard definiert.  ",
        "  - Kein gültiger Ordnungsbegriff bedeutet, dass dieser kein numerischer Wert ist, wie im ARGE-Standard definiert.  ",
        "  - Keine gültige Nutzernummer bedeutet, dass diese nicht mit der Nutzernummer in Domvira übereinstimmt.        ",
        "    Das gültige Format besteht aus der 3-stelligen Objektnr. und der 3-stelligen Einheitennr. ( z.B. 997001 )    ",
        "  - Falsche Abrechnungsart bedeutet, dass diese nicht den Wert 0(Heizung/Warm und Kaltwasser) enthält nur diese            ",
        "    kann von Domvira verarbeitet werden. ",
    };
    const char* const d[] = {
        "  - Falsche Satzlänge bedeutet, dass diese nicht dem ARGE-Standard von 128 Zeichen entspricht.  ",
        "  - Falsche Satzart bedeutet, dass es sich um die falsche Satzart für die gerade durchzuführende Operation handelt.  ",
        "    ( A = Einlesen des A-Satzes / D = Einlesen der Heizkosten / W = Einlesen der Kaltwasserkosten )    ",
        "  - Keine gültige Kundennummer bedeutet, dass diese kein numerischer Wert ist, wie im ARGE-Standard definiert.  ",
        "  - Kein gültiger Ordnungsbegriff bedeutet, dass dieser kein numerischer Wert ist, wie im ARGE-Standard definiert.  ",
        "  - Keine gültige Nutzernummer bedeutet, dass diese nicht mit der Nutzernummer in Domvira übereinstimmt.   ",
        "    Das gültige Format besteht aus der 3-stelligen Objektnr./der 3-stelligen Einheitennr./Wechselnr. (z.B. 997001.01) ",
        "    Überprüfen Sie, ob es für dieses Objekt/Einheit den entsprechenden Bewohner/Eigentümer in Domvira gibt. ",
        "  - Keine gültigen Gesamtkosten bedeutet, dass dies kein numerischer Wert ist, wie im ARGE-Standard definiert. ",
        "  - Keine gültige MwSt bedeutet, dass dies kein numerischer Wert ist, wie im ARGE-Standard definiert.    ",
        "  - Keine gültige Währung bedeutet, dass dieses Feld weder E(UR) noch D(M) enthält, wie im ARGE-Standard definiert.           ",
    };
    const char* const w[] = {
        "  - Falsche Satzlänge bedeutet, dass diese nicht dem ARGE-Standard von 128 Zeichen entspricht.  ",
        "  - Falsche Satzart bedeutet, dass es sich um die falsche Satzart für die gerade durchzuführende Operation handelt.  ",
        "    ( A = Einlesen des A-Satzes / D = Einlesen der Heizkosten / W = Einlesen der Kaltwasserkosten )     ",
        "  - Keine gültige Kundennummer bedeutet, dass diese kein numerischer Wert ist, wie im ARGE-Standard definiert. ",
        "  - Kein gültiger Ordnungsbegriff bedeutet, dass dieser kein numerischer Wert ist, wie im ARGE-Standard definiert.",
        "  - Keine gültige Nutzernummer bedeutet, dass diese nicht mit der Nutzernummer in Domvira übereinstimmt.    ",
        "    Das gültige Format besteht aus der 3-stelligen Objektnr./der 3-stelligen Einheitennr./Wechselnr. (z.B. 997001.01) ",
        "    Überprüfen Sie ob es für dieses Objekt/Einheit den entsprechenden Bewohner/Eigentümer in Domvira gibt. ",
        "  - Keine gültigen Gesamtkosten bedeutet, dass dies kein numerischer Wert ist, wie im ARGE-Standard definiert. ",
        "  - Keine gültige MwSt bedeutet, dass dies kein numerischer Wert ist, wie im ARGE-Standard definiert.       ",
        "  - Kein gültiger Verbrauch bedeutet, dass dies kein numerischer Wert ist, wie im ARGE-Standard definiert.  ",
        "  - Keine gültige Währung bedeutet, dass dieses Feld weder E(UR) noch D(M) enthält, wie im ARGE-Standard definiert.          ",
    };
    QStringList r;
    if (satzart == u'A') {
        for (const char* z : a)
            r << u(z);
    } else if (satzart == u'D') {
        for (const char* z : d)
            r << u(z);
    } else if (satzart == u'W') {
        for (const char* z : w)
            r << u(z);
    }
    return r;
}

Fehlerprotokoll::Texte Fehlerprotokoll::SetFehlerprotokoll(Art art, QChar satzart)
{
    Texte t;
    t.art = art;
    if (art == Fehler) {
        t.einleitung = {u(" "),
                        u("      In dem von Ihrer Abrechnungsfirma gelieferten Datensatz sind Fehler vorhanden, wodurch ein           "),
                        u("      Einlesen der Daten in Domvira unmöglich ist."), u(" "), u("      Folgende Fehler wurden erkannt:"),
                        u(" ")};
        t.legende << u(" ") << u("  Fehlerlegende:") << legende(satzart) << u(" ");
        return t;
    }
    t.einleitung = {u(" "),
                    u("      In dem von Ihrer Abrechnungsfirma gelieferten Datensatz stimmt das Feld Wohnzeitraum-              "),
                    u("      Enddatum nicht mit dem Domvira Auszugsdatum des Bewohners/Eigentümers überein *.           "),
                    u("      Da das eingelesene Datum keinen Einfluß auf die eigentliche Berechnung hat, können die      "),
                    u("      Daten ohne Probleme eingelesen werden.    "), u(" ")};
    t.legende = {u("* Manche Abrechnungsfirmen geben standardmäßig das Datum des Abrechnungszeitraum-Endes an."),
                 u("  Wenn Sie das korrekte Datum des Nutzers angezeigen wollen, wenden Sie sich bitte an Ihre Abrechnungsfirma.")};
    return t;
}

Fehlerprotokoll::Texte Fehlerprotokoll::protokoll(QChar satzart) const
{
    if (!m_fehler.isEmpty()) {
        Texte t = SetFehlerprotokoll(Fehler, satzart);
        t.titel = u("Fehlerprotokoll ") + satzart + u("-Satz : ");
        t.zeilen = m_fehler;
        return t;
    }
    if (!m_warnungen.isEmpty() && satzart != u'A') {
        Texte t = SetFehlerprotokoll(Warnung, satzart);
        t.titel = u("Warnmeldung ") + satzart + u("-Satz : ");
        t.zeilen = m_warnungen;
        return t;
    }
    return {};
}

report::ReportRows Fehlerprotokoll::berichtZeilen(const Texte& t)
{
    report::ReportRows r({u("TITEL"), u("EINLEITUNG"), u("ZEILEN"), u("LEGENDE")});
    r.append({t.titel, t.einleitung.join(u'\n'), t.zeilen.join(u'\n'), t.legende.join(u'\n')});
    return r;
}

report::ReportBinder Fehlerprotokoll::binder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return [zeilen](report::Report& r) { r.setDataSource(u("FP"), zeilen.get()); };
}

}
