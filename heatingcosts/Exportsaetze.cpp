#include "heatingcosts/Exportsaetze.h"

#include "core/TVars.h"
#include "core/db/Database.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/ArgeSatz.h"
#include "heatingcosts/Exportdaten.h"
#include "heatingcosts/Schrittfehler.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace domv {

namespace {

QString p(const char* n)
{
    return QString::fromLatin1(n);
}

QString leer(int n)
{
    return QString(n, u' ');
}

QString nullen(int n)
{
    return QString(n, u'0');
}

std::optional<double> zahl(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Postcode and place without the blank after a five-digit postcode ("12345Musterort").
QString plzOrt(const QString& ort)
{
    return ort.size() > 5 ? ort.left(5) + ort.mid(6) : ort;
}

}

struct Exportsaetze::Haus {
    int onr = 0;
    int art = 0;
    QString kunde;      // customer number as stored
    QString ostrasse;   // as the company knows the house (A record)
    QString oplzort;
    QString ob;         // SET_B.ORDNUNGSBEGRIFF, 9 characters
    QDate von, bis;
    QString waehrung;
    int brennstoff = 0;
    QDate anfangDatum, endDatum;
    std::optional<double> anfangMenge, anfangBetrag, endMenge, endBetrag;
};

Exportsaetze::Exportsaetze(Database& db)
    : m_db(db)
{
}

void Exportsaetze::feld(ArgeSatz& s, int von, int bis, const QString& inhalt, const char* name)
{
    if (inhalt.size() != bis - von + 1) {
        m_fehler = m_enr > 0
                       ? QStringLiteral("Der Datensatz für Objekt %1, Wohneinheit %2 kann nicht erstellt werden: der Wert "
                                        "\"%3\" passt nicht in das Feld %4 (Stellen %5-%6).\rEs wurde keine Datei geschrieben.")
                             .arg(m_onr, 3, 10, QChar(u'0'))
                             .arg(m_enr)
                             .arg(inhalt.trimmed(), QString::fromUtf8(name))
                             .arg(von)
                             .arg(bis)
                       : QStringLiteral("Der Datensatz für Objekt %1 kann nicht erstellt werden: der Wert \"%2\" passt nicht "
                                        "in das Feld %3 (Stellen %4-%5).\rEs wurde keine Datei geschrieben.")
                             .arg(m_onr, 3, 10, QChar(u'0'))
                             .arg(inhalt.trimmed(), QString::fromUtf8(name))
                             .arg(von)
                             .arg(bis);
        throw Zulang{};
    }
    s.setze(von, inhalt);
}

QString Exportsaetze::fertig(const ArgeSatz& s, const char* art)
{
    const QString z = s.zeile();
    if (z.isEmpty()) {
        m_fehler = QStringLiteral("Der %1-Satz für Objekt %2 hat nicht seine Länge.\rEs wurde keine Datei geschrieben.")
                       .arg(QString::fromLatin1(art))
                       .arg(m_onr, 3, 10, QChar(u'0'));
        throw Zulang{};
    }
    return z;
}

bool Exportsaetze::erstellen(const QList<int>& haeuser)
{
    m_neu = ArgeDatei::neuStd();
    m_bk.clear();
    m_ml.clear();
    m_fehler.clear();
    int position = 0;
    const int maximum = 4 * int(haeuser.size());
    if (m_anzeige)
        m_anzeige(0, maximum);
    try {
        for (int onr : haeuser) {
            haus(onr);
            position += 4;
            if (m_anzeige)
                m_anzeige(position, maximum);
        }
    } catch (const Zulang&) {
        return false;
    }
    return true;
}

void Exportsaetze::haus(int onr)
{
    m_onr = onr;
    m_enr = 0;
    Haus h;
    h.onr = onr;
    {
        Query a(m_db, p("select first 1 KUNDENNR, OSTRASSE, OPLZORT from SET_A where ONR = :ONR order by ORDNUNGSBEGRIFF"));
        a.bind(p("ONR"), onr);
        a.exec();
        if (a.next()) {
            h.kunde = a.value(0).isNull() ? QString() : QString::number(a.value(0).toLongLong());
            h.ostrasse = a.value(1).toString();
            h.oplzort = a.value(2).toString();
        }
    }
    Query b(m_db, p("select first 1 ORDNUNGSBEGRIFF, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, ANFANGSDATUM, "
                    "ANFANGSBESTAND, ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG from SET_B where ONR = :ONR order by ID"));
    b.bind(p("ONR"), onr);
    b.exec();
    if (!b.next())
        return; // not finished: no record of this house
    h.ob = b.value(0).toString().trimmed();
    h.von = b.value(1).toDate();
    h.bis = b.value(2).toDate();
    h.waehrung = b.value(3).toString();
    h.brennstoff = b.value(4).toInt();
    h.anfangDatum = b.value(5).toDate();
    h.anfangMenge = zahl(b.value(6));
    h.anfangBetrag = zahl(b.value(7));
    h.endDatum = b.value(8).toDate();
    h.endMenge = zahl(b.value(9));
    h.endBetrag = zahl(b.value(10));
    b.close();
    h.art = TVars::GetObjektArt(onr, m_db);
    BSatz(h);
    // A writer that fails names itself; its records must not reach a file.
    auto schritt = [](const char* nummer, const char* aktion, auto&& schreiben) {
        try {
            schreiben();
        } catch (const std::exception&) {
            throw Schrittfehler(QString::fromLatin1(nummer), QString::fromLatin1(aktion));
        }
    };
    schritt("0013", "K-Satz", [&] { WriteKSatz(h); });
    schritt("0011", "M-Satz", [&] { WriteMSatz(h); });
    schritt("0012", "L-Satz", [&] { WriteLSatz(h); });
}

void Exportsaetze::BSatz(const Haus& h)
{
    const bool ohneBestand = Brennstoffe::ohneBestand(h.brennstoff);
    const QString zeitraum = ArgeSatz::zeitraum(h.von, h.bis);
    if (m_neu) {
        ArgeSatz s = ArgeSatz::ausgabe302(u'B', ArgeSatz::kLaengeHaus302, h.kunde, ArgeSatz::liegenschaft(h.ob, true));
        feld(s, 32, 34, p("EUR"), "Währung");
        feld(s, 35, 46, zeitraum, "Abrechnungszeitraum");
        feld(s, 47, 49, QStringLiteral("%1").arg(h.brennstoff < 100 ? h.brennstoff + 100 : h.brennstoff, 3, 10, QChar(u'0')),
             "Brennstoffart");
        if (ohneBestand) {
            feld(s, 50, 124, leer(75), "Bestand");
        } else {
            const bool ohneAnfang = !h.anfangMenge && !h.anfangBetrag;
            feld(s, 50, 60, nullen(11), "Bestand");
            feld(s, 61, 66, ohneAnfang ? leer(6) : ArgeSatz::datum(h.anfangDatum), "Anfangsdatum");
            feld(s, 67, 77, h.anfangMenge ? ArgeSatz::menge(*h.anfangMenge, 11) : leer(11), "Anfangsbestand");
            feld(s, 78, 87, h.anfangBetrag ? ArgeSatz::betrag(*h.anfangBetrag, 10) : p("0") + leer(9), "Anfangsbetrag");
            feld(s, 98, 103, ArgeSatz::datum(h.endDatum), "Enddatum");
            feld(s, 104, 114, ArgeSatz::menge(h.endMenge.value_or(0), 11), "Endbestand");
            feld(s, 115, 124, h.endBetrag ? ArgeSatz::betrag(*h.endBetrag, 10) : p("0") + leer(9), "Endbetrag");
        }
        feld(s, 170, 170, p("1"), "Kennung");
        m_bk << fertig(s, "B");
        return;
    }
    const QString kunde = ArgeSatz::kundenNr(h.kunde, false);
    ArgeSatz s = ArgeSatz::ausgabe21(u'B', p("B1"));
    feld(s, 2, 8, kunde, "Kundennummer");
    feld(s, 9, 17, ArgeSatz::text(h.ob, 9), "Liegenschafts-Nr");
    const QString w = h.waehrung.left(1).isEmpty() ? p(" ") : h.waehrung.left(1);
    feld(s, 18, 18, w, "Währung");
    feld(s, 19, 19, w, "Währung");
    feld(s, 24, 35, zeitraum, "Abrechnungszeitraum");
    // Wood pellets in kg keep the old two-digit code; other codes of 100 and more take
    // a third position and move what follows.
    const int code = h.brennstoff == 123 ? 24 : h.brennstoff;
    const QString codeText = QStringLiteral("%1").arg(code, 2, 10, QChar(u'0'));
    const int o = codeText.size() - 2;
    feld(s, 36, 37 + o, codeText, "Brennstoffart");
    if (ohneBestand) {
        feld(s, 38 + o, 40 + o, leer(3), "Bestand");
        feld(s, 41 + o, 49 + o, nullen(9), "Bestand");
        feld(s, 50 + o, 55 + o, leer(6), "Anfangsdatum");
        feld(s, 56 + o, 84, nullen(29 - o), "Bestand");
        feld(s, 85, 90, leer(6), "Enddatum");
        feld(s, 91, 119, nullen(29), "Bestand");
    } else {
        const bool ohneAnfang = !h.anfangMenge && !h.anfangBetrag;
        feld(s, 41 + o, 49 + o, nullen(9), "Bestand");
        feld(s, 50 + o, 55 + o, ohneAnfang ? leer(6) : ArgeSatz::datum(h.anfangDatum), "Anfangsdatum");
        feld(s, 56 + o, 66 + o, ArgeSatz::menge(h.anfangMenge.value_or(0), 11), "Anfangsbestand");
        feld(s, 67 + o, 75 + o, ArgeSatz::betrag(h.anfangBetrag.value_or(0), 9), "Anfangsbetrag");
        feld(s, 76 + o, 84 + o, nullen(9), "Bestand");
        feld(s, 85 + o, 90 + o, ArgeSatz::datum(h.endDatum), "Enddatum");
        feld(s, 91 + o, 101 + o, ArgeSatz::menge(h.endMenge.value_or(0), 11), "Endbestand");
        feld(s, 102 + o, 110 + o, ArgeSatz::betrag(h.endBetrag.value_or(0), 9), "Endbetrag");
        feld(s, 111 + o, 119 + o, nullen(9), "Bestand");
    }
    m_bk << fertig(s, "B");
    ArgeSatz s2 = ArgeSatz::ausgabe21(u'B', p("B2"), false);
    feld(s2, 1, 48, leer(48), "Leerfeld");
    feld(s2, 49, 88, nullen(40), "Nullfeld");
    feld(s2, 113, 113, p("0"), "Kennung");
    m_bk << fertig(s2, "B");
}

void Exportsaetze::WriteKSatz(const Haus& h)
{
    Query q(m_db, p("select KOSTENSCHLUESSEL, KOSTENART, KENNZEICHEN, RECHNUNGSDATUM, MENGE, BETRAG, MWST, WAEHRUNG, HDART, "
                    "HDBETRAG from HK_KOSTEN where ONR = :ONR order by KOSTENSCHLUESSEL, RECHNUNGSDATUM, ID"));
    q.bind(p("ONR"), h.onr);
    q.exec();
    while (q.next()) {
        const int schluessel = q.value(0).toInt();
        const QString kostenart = q.value(1).toString();
        const QString kennzeichen = q.value(2).toString().trimmed().left(1);
        const QDate datum = q.value(3).toDate();
        const std::optional<double> menge = zahl(q.value(4));
        const double betrag = q.value(5).toDouble();
        const double mwst = q.value(6).toDouble();
        const int hdArt = q.value(8).toInt();
        const double hdBetrag = q.value(9).toDouble();
        if (m_neu) {
            ArgeSatz s = ArgeSatz::ausgabe302(u'K', ArgeSatz::kLaengeHaus302, h.kunde, ArgeSatz::liegenschaft(h.ob, true));
            feld(s, 32, 34, schluessel == 19 ? p("201") : schluessel == 49 ? p("240") : p("228"), "Kostenart");
            feld(s, 35, 59,
                 ArgeSatz::text(schluessel == 19   ? QStringLiteral("Lieferung / Rechnung")
                                : schluessel == 49 ? QStringLiteral("Kaltwasser Betrag")
                                                   : kostenart,
                                25),
                 "Kostentext");
            feld(s, 60, 60, kennzeichen.isEmpty() ? p("E") : kennzeichen, "Kennzeichen");
            feld(s, 61, 66, ArgeSatz::datum(datum), "Rechnungsdatum");
            feld(s, 67, 77, menge ? ArgeSatz::menge(*menge, 11) : leer(11), "Menge");
            feld(s, 78, 87, ArgeSatz::betragMitVorzeichen(betrag, 10), "Betrag");
            feld(s, 88, 97, ArgeSatz::betragMitVorzeichen(betrag - mwst, 10), "Nettobetrag");
            feld(s, 98, 99, hdArt == 1 || hdArt == 2 ? p("11") : hdArt == 3 ? p("12") : hdArt == 4 ? p("13") : p("00"),
                 "Haushaltsnahe Dienstleistung");
            feld(s, 100, 109, hdBetrag >= 1.0 && hdArt >= 1 ? ArgeSatz::betrag(hdBetrag, 10) : leer(10),
                 "Haushaltsnaher Betrag");
            feld(s, 110, 110, p("1"), "Kennung");
            m_bk << fertig(s, "K");
        } else {
            ArgeSatz s = ArgeSatz::ausgabe21(u'K');
            feld(s, 2, 8, ArgeSatz::kundenNr(h.kunde, false), "Kundennummer");
            feld(s, 9, 17, ArgeSatz::text(h.ob, 9), "Liegenschafts-Nr");
            const QString w = q.value(7).toString().left(1);
            feld(s, 18, 18, w.isEmpty() ? p(" ") : w, "Währung");
            feld(s, 24, 46, ArgeSatz::text(kostenart, 23), "Kostenart");
            feld(s, 47, 48, QStringLiteral("%1").arg(schluessel, 2, 10, QChar(u'0')), "Kostenschlüssel");
            feld(s, 49, 49, kennzeichen.isEmpty() ? p(" ") : kennzeichen, "Kennzeichen");
            feld(s, 50, 55, ArgeSatz::datum(datum), "Rechnungsdatum");
            feld(s, 56, 66, ArgeSatz::menge(menge.value_or(0), 11), "Menge");
            feld(s, 67, 75, ArgeSatz::betrag(betrag, 9), "Betrag");
            feld(s, 76, 84, ArgeSatz::betrag(mwst, 9), "Mehrwertsteuer");
            feld(s, 85, 85, ArgeSatz::vorzeichen21(betrag), "Vorzeichen");
            m_bk << fertig(s, "K");
        }
    }
}

void Exportsaetze::WriteMSatz(const Haus& h)
{
    m_mwstJ = false;
    Query q(m_db, p("select W.ENR, W.WOHNVON, W.WOHNBIS, W.ABRFIRMA_ID, W.QM, W.QMWARMW, W.NAME, W.VNAME, W.MWSTAUSW, "
                    "W.DOMVIRA_ID, A.ORDNUNGSBEGRIFF from HK_WOHN W join SET_A A on A.ONR = W.ONR and A.ENR = W.ENR "
                    "where W.ONR = :ONR order by W.ENR, W.WOHNVON"));
    q.bind(p("ONR"), h.onr);
    q.exec();
    // The occupant's address through the share row: its account is the tenant's or the owner's.
    // The house's share rows are read once, not once per occupant.
    struct Adresse {
        QString strasse, ort;
        bool nwg = false;
    };
    QHash<int, Adresse> adressen;
    {
        Query a(m_db, p("select A.ID, coalesce(B.BSTR, G.ESTR), coalesce(B.BPLZORT, G.EPLZORT), coalesce(B.BNWG, E.ENWG) "
                        "from ANTEILE A left join BEWOHNER B on B.ONR = A.ONR and B.KNR = A.KNR "
                        "left join EIGENTUEMER E on E.ONR = A.ONR and E.KNR = A.KNR left join EIGADR G on G.EIGNR = E.EIGNR "
                        "where A.ONR = :ONR and A.ID is not null"));
        a.bind(p("ONR"), h.onr);
        a.exec();
        while (a.next())
            if (!adressen.contains(a.value(0).toInt()))
                adressen.insert(a.value(0).toInt(),
                                {a.value(1).toString().trimmed(), a.value(2).toString().trimmed(), a.value(3).toString() == p("J")});
    }
    while (q.next()) {
        m_enr = q.value(0).toInt();
        const QString zeitraum = ArgeSatz::zeitraum(q.value(1).toDate(), q.value(2).toDate());
        const QString nutzer = q.value(3).toString();
        const double qm = q.value(4).toDouble(), qmw = q.value(5).toDouble();
        const QString name = q.value(6).toString(), vname = q.value(7).toString();
        const bool mwst = q.value(8).toString() == p("J");
        const QString ob = q.value(10).toString().trimmed();
        QString strasse, ort;
        bool nwg = false;
        bool ok = false;
        const int id = q.value(9).toString().toInt(&ok);
        if (ok) {
            if (const auto it = adressen.constFind(id); it != adressen.constEnd()) {
                strasse = it->strasse;
                ort = it->ort;
                nwg = it->nwg;
            }
        }
        if (strasse.isEmpty())
            strasse = h.ostrasse;
        ort = plzOrt(ort.isEmpty() ? h.oplzort : ort);
        if (m_neu) {
            ArgeSatz s = ArgeSatz::ausgabe302(u'M', ArgeSatz::kLaengeNutzer302, h.kunde,
                                              ob.size() < 13 ? QString(13 - ob.size(), u'0') + ob : ob);
            feld(s, 32, 51, ArgeSatz::text(nutzer, 20, false), "Nutzer-Nr");
            feld(s, 52, 52, p("1"), "Kennung");
            const QString ganz = name + u' ' + vname;
            if (ganz.size() <= 35) {
                feld(s, 53, 87, ArgeSatz::text(ganz, 35), "Name");
                feld(s, 88, 122, leer(35), "Vorname");
            } else {
                feld(s, 53, 87, ArgeSatz::text(name, 35, false), "Name");
                feld(s, 88, 122, ArgeSatz::text(vname, 35, false), "Vorname");
            }
            feld(s, 193, 227, ArgeSatz::text(strasse, 35), "Straße");
            feld(s, 231, 240, ArgeSatz::text(ort.left(5), 10), "Postleitzahl");
            feld(s, 241, 275, ArgeSatz::text(ort.mid(5), 35, false), "Ort");
            feld(s, 499, 510, zeitraum, "Nutzungszeitraum");
            feld(s, 511, 511, !mwst ? p("0") : h.art == 1 ? p("2") : p("1"), "Mehrwertsteuer");
            feld(s, 512, 512, p("0"), "Kennung");
            auto flaeche = [](double v) {
                const QString z = ArgeSatz::flaeche(v, 6);
                return z.toLongLong() == 0 ? leer(10) : QString(10 - std::min<qsizetype>(z.size(), 10), u'0') + z;
            };
            feld(s, 513, 522, flaeche(qm), "m² Heizung");
            feld(s, 543, 552, flaeche(qmw), "m² Warmwasser");
            feld(s, 1167, 1167, !name.isEmpty() && QStringLiteral("Leerstand").contains(name) ? p("1") : p("0"),
                 "Leerstand");
            feld(s, 1168, 1168, nwg ? p("1") : p("0"), "Nutzerwechsel");
            m_ml << fertig(s, "M");
            if (mwst)
                m_mwstJ = true;
        } else {
            const QString kunde = ArgeSatz::kundenNr(h.kunde, false);
            ArgeSatz m1 = ArgeSatz::ausgabe21(u'M', p("M1"));
            feld(m1, 2, 8, kunde, "Kundennummer");
            feld(m1, 9, 21, ArgeSatz::text(ob, 13, false), "Ordnungsbegriff");
            feld(m1, 22, 41, ArgeSatz::text(nutzer, 20, false), "Nutzer-Nr");
            feld(m1, 42, 53, zeitraum, "Nutzungszeitraum");
            feld(m1, 82, 82, p("0"), "Kennung");
            ArgeSatz m2 = ArgeSatz::ausgabe21(u'M', p("M2"), false);
            feld(m2, 1, 27, ArgeSatz::text(vname.isEmpty() ? name : name + u' ' + vname, 27), "Name");
            feld(m2, 28, 54, ArgeSatz::text(ort, 27), "Ort");
            feld(m2, 55, 81, ArgeSatz::text(strasse, 27), "Straße");
            ArgeSatz m3 = ArgeSatz::ausgabe21(u'M', p("M3"), false);
            feld(m3, 1, 6, ArgeSatz::flaeche(qm, 6), "m² Heizung");
            feld(m3, 7, 12, ArgeSatz::flaeche(qmw, 6), "m² Warmwasser");
            feld(m3, 13, 39, nullen(27), "Nullfeld");
            feld(m3, 91, 91, mwst ? p("1") : p("0"), "Mehrwertsteuer");
            feld(m3, 99, 122, nullen(24), "Nullfeld");
            m_ml << fertig(m1, "M") << fertig(m2, "M") << fertig(m3, "M");
        }
    }
    m_enr = 0;
}

void Exportsaetze::WriteLSatz(const Haus& h)
{
    const QString zeitraum = ArgeSatz::zeitraum(h.von, h.bis);
    if (m_neu) {
        ArgeSatz s = ArgeSatz::ausgabe302(u'L', ArgeSatz::kLaengeNutzer302, h.kunde, ArgeSatz::liegenschaft(h.ob, true));
        feld(s, 32, 32, m_mwstJ ? p("5") : p("3"), "Mehrwertsteuer");
        feld(s, 116, 127, zeitraum, "Abrechnungszeitraum");
        feld(s, 143, 143, p("0"), "Kennung");
        feld(s, 147, 147, p("0"), "Kennung");
        feld(s, 148, 150, p("EUR"), "Währung");
        m_ml << fertig(s, "L");
        return;
    }
    ArgeSatz s = ArgeSatz::ausgabe21(u'L');
    feld(s, 2, 8, ArgeSatz::kundenNr(h.kunde, false), "Kundennummer");
    feld(s, 9, 17, ArgeSatz::text(h.ob, 9), "Liegenschafts-Nr");
    feld(s, 18, 29, zeitraum, "Abrechnungszeitraum");
    feld(s, 60, 60, p("2"), "Kennung");
    feld(s, 61, 61, p("0"), "Kennung");
    m_ml << fertig(s, "L");
}

}
