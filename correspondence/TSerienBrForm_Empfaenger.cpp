/*
 * Fills the rows of the form, either from the context or from entries of the recipient lists.
 * BuildDataForRecipients picks the recipients through kontakteDesKontexts or
 * eigentuemerpersonenDesKontexts and refills the lists; FillRows turns given entries back into
 * records with KontoeintragLesen or EntryKey. Both drop the old rows and keys first, and both call
 * BuildObjektFelder before a row is added, because rows copy the house values it leaves in the
 * form. kontext.empfaengerArt picks the path: 1 and 2 go by account, 3 and 4 by contact, 5 by
 * owner person.
 */
#include "correspondence/TSerienBrForm.h"
#include "correspondence/Empfaengerlisten.h"
#include "correspondence/SerienbrFortschritt.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

#include <limits>
#include <stdexcept>

namespace domv {

namespace {

QString unlesbar(const QString& eintrag)
{
    return QStringLiteral("Der Empfänger \"") + eintrag.section(u'\t', 0, 0).trimmed()
        + QStringLiteral("\" kann nicht gelesen werden: Haus- und Kontonummer des Eintrags müssen aus Ziffern bestehen.");
}

}

// The entry has fixed positions: characters 1 to 3 are the house, 5 to 12 the shown account, and
// the addressee follows the first double tab. Throws std::invalid_argument when house or account
// is not made of digits; FillRows turns that into a message.
TSerienBrForm::Kontoeintrag TSerienBrForm::KontoeintragLesen(const QString& eintrag)
{
    const QString haus = eintrag.mid(1, 3);
    const QString anzeige = eintrag.mid(5, 8);
    const QString ziffern = anzeige.mid(1).remove(u'.');
    if (!TVarsRoutines::AllDigits(haus) || anzeige.isEmpty() || !TVarsRoutines::AllDigits(ziffern))
        throw std::invalid_argument(unlesbar(eintrag).toStdString());
    Kontoeintrag k;
    k.haus = haus.toInt();
    // The first letter picks the number range: B with the digits 00301 gives 100301, another
    // letter gives 200301. FillRows tells owner from resident by this leading digit.
    k.konto = (anzeige.at(0) == u'B' ? QStringLiteral("1") : QStringLiteral("2")).append(ziffern).toInt();
    const qsizetype tabs = eintrag.indexOf(QStringLiteral("\t\t"));
    if (tabs >= 0) {
        bool ok = false;
        const int n = eintrag.mid(tabs + 2).trimmed().toInt(&ok);
        // -1 is also what BuildDataForRecipients passes when it names no addressee. Without a
        // double tab the default of Kontoeintrag stands.
        k.adressat = ok ? n : -1;
    }
    bool frueher = false;
    TVars::SplitPersonKNR(k.konto, frueher, k.einheit);
    return k;
}

// Takes the first case that fits: the context's one contact, then the chosen contacts, then a full
// selection by whether LIEFKNR is set. A number without a record is skipped, so the result can be
// shorter than the choice, or empty.
QList<TSerienBrForm::Datensatz> TSerienBrForm::kontakteDesKontexts()
{
    QList<Datensatz> liste;
    auto alle = [&](const QString& sql, const SqlParams& p) {
        Query q(m_db, sql);
        q.bind(p);
        q.exec();
        while (q.next())
            liste << lesen(q);
    };
    if (kontext.ausKontakteditor || kontext.versicherungNr != -1 || (kontext.einzelEmpfaenger && kontext.empfaenger.isEmpty())) {
        alle(QStringLiteral("select * from LIEFERAN where KNR=:KNR"), {{QStringLiteral("KNR"), kontext.kontaktNr}});
    } else if (!kontext.empfaenger.isEmpty()) {
        // The contacts chosen in the contacts list, in its order.
        for (int knr : kontext.empfaenger) {
            const Datensatz k = einzeln(QStringLiteral("select * from LIEFERAN where KNR=:KNR"), QStringLiteral("KNR"), knr);
            if (!k.isEmpty())
                liste << k;
        }
    } else if (kontext.empfaengerArt == 4) {
        alle(QStringLiteral("select * from LIEFERAN where LIEFKNR is not null order by NAME"), {});
    } else {
        alle(QStringLiteral("select * from LIEFERAN where LIEFKNR is null order by NAME"), {});
    }
    return liste;
}

QList<TSerienBrForm::Datensatz> TSerienBrForm::eigentuemerpersonenDesKontexts()
{
    QList<Datensatz> liste;
    if (kontext.einzelEigentuemerperson()) {
        const Datensatz e = einzeln(QStringLiteral("select * from EIGADR where EIGNR=:EIGNR"), QStringLiteral("EIGNR"), kontext.eigNr);
        if (!e.isEmpty())
            liste << e;
    } else if (!kontext.empfaenger.isEmpty()) {
        // The persons the owner list shows, in its order.
        for (int nr : kontext.empfaenger) {
            const Datensatz e = einzeln(QStringLiteral("select * from EIGADR where EIGNR=:EIGNR"), QStringLiteral("EIGNR"), nr);
            // -1 is left out as in the full selection below, even when a record with that number
            // exists.
            if (!e.isEmpty() && nr != -1)
                liste << e;
        }
    } else {
        Query q(m_db, QStringLiteral("select * from EIGADR where EIGNR<>-1 order by ENAME"));
        q.exec();
        while (q.next())
            liste << lesen(q);
    }
    return liste;
}

namespace {
// Keeps the share keys of the form for one loop over the recipients.
struct SchluesselMerken {
    bool& merken;
    explicit SchluesselMerken(bool& m) : merken(m) { merken = true; }
    // Runs on an early return or an exception too; otherwise the flag would stay set after the
    // loop. It sets false and not the former value, so two of these must not be nested.
    ~SchluesselMerken() { merken = false; }
};
}

void TSerienBrForm::BuildDataForRecipients()
{
    m_schluessel = {};
    SchluesselMerken merken(m_schluesselMerken);
    clearRows();
    BuildObjektFelder(kontext.hausNr);
    const int art = kontext.empfaengerArt;
    if (art == 1 || art == 2) {
        if (Vars)
            Vars->LoadVZArten(kontext.hausNr, m_db);
        BuildBewEigFelder(kontext.hausNr, kontext.whgNr, true, -1, kontext.eigKnr, kontext.bewKnr);
    } else if (art == 3 || art == 4) {
        if (empfaengerlisten)
            empfaengerlisten->leeren();
        const QList<Datensatz> kontakte = kontakteDesKontexts();
        std::unique_ptr<SerienbrFortschritt> fortschritt;
        // The progress window is created from six contacts on, and erzeugen may give none, so
        // later uses test the pointer.
        if (kontakte.size() >= 6 && (fortschritt = SerienbrFortschritt::erzeugen()))
            fortschritt->starten(int(kontakte.size()), SerienbrFortschritt::kDatenquelle);
        for (const Datensatz& k : kontakte) {
            if (fortschritt)
                fortschritt->schritt(alsText(k.value(QStringLiteral("NAME"))), !kontext.empfaenger.isEmpty());
            if (AddKontaktRow(k, true))
                BuildBewEigFelder(kontext.hausNr, kontext.whgNr, false, -1, kontext.eigKnr, kontext.bewKnr);
            // Cancelling keeps the rows built so far, including the current one, and the method
            // goes on to finish them.
            if (fortschritt && fortschritt->abgebrochen())
                break;
        }
        if (kontext.versicherungNr != -1 && rowCount() > 0)
            SetVersicherungFelder(kontext.versicherungNr);
    } else if (art == 5) {
        if (empfaengerlisten)
            empfaengerlisten->leeren();
        for (const Datensatz& e : eigentuemerpersonenDesKontexts())
            AddEigAdrRow(e, true);
    }
    if (rowCount() > 0) {
        // Insurance and owner or resident fields can be written after AddKontaktRow's own call, so
        // the last row gets nullZellenLeeren once more.
        nullZellenLeeren(rowCount() - 1);
        m_fokus = 0;
    }
}

// Returns false on the first unreadable account entry or on cancel; rows already built stay in the
// form. Contact or owner numbers without a record are passed over and do not count as failure.
bool TSerienBrForm::FillRows(const QStringList& eintraege)
{
    std::unique_ptr<SerienbrFortschritt> fortschritt;
    if (eintraege.size() > 5 && (fortschritt = SerienbrFortschritt::erzeugen()))
        fortschritt->starten(int(eintraege.size()), SerienbrFortschritt::kDatenquelle);
    m_schluessel = {};
    SchluesselMerken merken(m_schluesselMerken);
    clearRows();
    struct Fokus {
        TSerienBrForm& f;
        // Being a destructor, this also covers the early returns: an aborted run leaves the focus
        // on the first row, or -1 without rows.
        ~Fokus() { f.m_fokus = f.rowCount() > 0 ? 0 : -1; }
    } fokus{*this};

    const int art = kontext.empfaengerArt;
    if (art != 1 && art != 2)
        BuildObjektFelder(kontext.hausNr);
    // The house lists are built again only when the house changes between entries.
    int letztesHaus = std::numeric_limits<int>::min();
    // What was read ahead for a house is dropped with the loop.
    struct VorratVerwerfen {
        std::array<Vorrat, 2>& v;
        ~VorratVerwerfen() { v = {}; }
    } vorratVerwerfen{m_vorrat};
    for (qsizetype nr = 0; nr < eintraege.size(); ++nr) {
        const QString& eintrag = eintraege[nr];
        if (fortschritt)
            fortschritt->schritt(eintrag.section(u'\t', 0, 0), true);
        if (art == 1 || art == 2) {
            Kontoeintrag k;
            try {
                k = KontoeintragLesen(eintrag);
            } catch (const std::invalid_argument& e) {
                // what() holds the UTF-8 that toStdString made, so the umlauts survive the way
                // back.
                MsgDlg(QString::fromUtf8(e.what()), MsgKind::Error);
                return false;
            }
            // Entries of houses 5, 5, 7, 5 build three times, so entries grouped by house cost
            // least. Starting from the smallest int makes the first entry build whatever its
            // house.
            if (k.haus != letztesHaus) {
                // The payment kinds of the house decide which advance payments count.
                if (Vars)
                    Vars->LoadVZArten(k.haus, m_db);
                BuildObjektFelder(k.haus);
                letztesHaus = k.haus;
                vorratVorbereiten(eintraege, nr, k.haus);
            }
            // Owner and resident account of a unit differ by 100000: both 200301 and 100301 give
            // eig 200301 and bew 100301. The side passed below keeps which of the two the entry
            // meant.
            const int eig = k.konto > 199999 ? k.konto : k.konto + 100000;
            const int bew = k.konto > 199999 ? k.konto - 100000 : k.konto;
            BuildBewEigFelder(k.haus, k.einheit, true, k.adressat, eig, bew,
                              k.konto > 199999 ? Adressatseite::Eigentuemer : Adressatseite::Bewohner);
            nullZellenLeeren(rowCount() - 1);
        } else if (art == 3 || art == 4) {
            const Datensatz kontakt = einzeln(QStringLiteral("select * from LIEFERAN where KNR=:KNR"), QStringLiteral("KNR"),
                                              EntryKey(eintrag));
            if (!kontakt.isEmpty() && AddKontaktRow(kontakt, false)) {
                BuildBewEigFelder(kontext.hausNr, kontext.whgNr, false, -1, kontext.eigKnr, kontext.bewKnr);
                nullZellenLeeren(rowCount() - 1);
            }
        } else if (art == 5) {
            const Datensatz person = einzeln(QStringLiteral("select * from EIGADR where EIGNR=:EIGNR"), QStringLiteral("EIGNR"),
                                             EntryKey(eintrag));
            if (!person.isEmpty())
                AddEigAdrRow(person, false);
        }
        if (fortschritt && fortschritt->abgebrochen())
            return false;
    }
    if (kontext.versicherungNr != -1 && rowCount() > 0) {
        SetVersicherungFelder(kontext.versicherungNr);
        nullZellenLeeren(rowCount() - 1);
    }
    return true;
}

}
