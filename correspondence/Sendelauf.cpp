#include "correspondence/Sendelauf.h"
#include "correspondence/SerienbrFortschritt.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/TxDokument.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QTextBlock>
#include <QTextDocument>
#include <optional>

namespace domv::Sendelauf {

int platzhalterPosition(int nummer)
{
    return nummer == 77 ? 77 : nummer - 1;
}

QString textMitFeldern(const TxDokument& doc, const std::function<QString(int)>& wert)
{
    QString text;
    const QTextDocument* d = doc.haupttext();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        if (b != d->begin())
            text += u'\n';
        int letztesFeld = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            const int id = f.intProperty(TxDokument::kFeldId);
            if (id > 0 && f.intProperty(TxDokument::kFeldTyp) == 0) {
                // One field may lie in several fragments; its value stands once.
                if (id != letztesFeld)
                    text += wert(f.intProperty(TxDokument::kFeldDaten));
                letztesFeld = id;
                continue;
            }
            letztesFeld = 0;
            text += frag.text();
        }
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    text.remove(QChar(0x200B));
    return text;
}

int kontoAusEintrag(const QString& eintrag)
{
    const bool mitHaus = eintrag.size() >= 5 && eintrag.at(0) == u'H' && TVarsRoutines::AllDigits(eintrag.mid(1, 3)) && eintrag.at(4) == u' ';
    const QString anzeige = mitHaus ? eintrag.mid(5, 8) : eintrag.left(8);
    const QString ziffern = anzeige.mid(1).remove(u'.');
    if (anzeige.size() < 2 || !TVarsRoutines::AllDigits(ziffern))
        return 0;
    return (anzeige.at(0) == u'B' ? QStringLiteral("1") : QStringLiteral("2")).append(ziffern).toInt();
}

int hausAusEintrag(const QString& eintrag)
{
    if (eintrag.size() < 4 || eintrag.at(0) != u'H' || !TVarsRoutines::AllDigits(eintrag.mid(1, 3)))
        return 0;
    return eintrag.mid(1, 3).toInt();
}

QVariantList kontenDerEintraege(const QStringList& eintraege)
{
    QVariantList konten;
    for (const QString& e : eintraege) {
        const int haus = hausAusEintrag(e);
        const int konto = kontoAusEintrag(e);
        if (haus > 0 && konto > 0)
            konten << QVariant(QVariantList{haus, konto});
    }
    return konten;
}

void verknuepfen(report::EvidenceRecord& r, int empfaengerArt, const QString& eintrag, const TSerienBrForm* form, int zeile)
{
    const bool mitZeile = form && zeile >= 0 && zeile < form->rowCount();
    if (empfaengerArt == 1 || empfaengerArt == 2) {
        r.objekt = hausAusEintrag(eintrag);
        r.knr = kontoAusEintrag(eintrag);
    } else if (empfaengerArt == 3 || empfaengerArt == 4) {
        const int key = mitZeile ? form->rowKey(zeile) : -1;
        r.lief = key > 0 ? key : TSerienBrForm::EntryKey(eintrag);
        bool ok = false;
        const int haus = mitZeile ? form->cellText(zeile, 163).toInt(&ok) : 0;
        if (ok && haus > 0)
            r.objekt = haus;
    } else if (empfaengerArt == 5) {
        const int key = mitZeile ? form->rowKey(zeile) : -1;
        r.eig = key > 0 ? key : TSerienBrForm::EntryKey(eintrag);
    }
}

QString mitSignatur(const QString& text, const QString& signatur)
{
    const QString sig = TVarsRoutines::SignaturAlsText(signatur).trimmed();
    if (sig.isEmpty() || text.contains(sig))
        return text;
    QString t = text;
    while (t.endsWith(u'\n') || t.endsWith(u'\r') || t.endsWith(u' '))
        t.chop(1);
    return t.isEmpty() ? sig : t + QStringLiteral("\n\n") + sig;
}

Ergebnis ausfuehren(Database& db, const Lauf& lauf)
{
    Ergebnis e;
    Versender senden = lauf.versender;
    if (!senden)
        senden = [](const QString& b, const QString& t, const QStringList& an, const QStringList& anh, int i, int n) {
            return Vars && Vars->SendEMail(b, t, an, anh, i, n);
        };
    std::unique_ptr<SerienbrFortschritt> fortschritt = SerienbrFortschritt::erzeugen();
    if (fortschritt)
        fortschritt->starten(lauf.anzahl, SerienbrFortschritt::kVerarbeitung);
    // The records join one unit of work, committed once after the loop.
    std::optional<UnitOfWork> uow;
    if (lauf.nachweis)
        uow.emplace(db);
    for (int i = 0; i < lauf.anzahl; ++i) {
        if (fortschritt)
            fortschritt->schritt(!lauf.statusPraefix.isEmpty()
                                     ? lauf.statusPraefix + QStringLiteral("Empfänger %1 von %2").arg(i + 1).arg(lauf.anzahl)
                                 : lauf.ausgabeArt == kFax ? QStringLiteral("Sende Empfänger %1 von %2").arg(i + 1).arg(lauf.anzahl)
                                                           : QStringLiteral("Sende Empfänger"),
                                 true);
        Posten p = lauf.posten(i);
        // A letter's mail ends with the account's signature, as the CRM's mails do.
        if (lauf.ausgabeArt == kEMail && Vars)
            p.text = mitSignatur(p.text, Vars->SmtpSignatur);
        e.ok = senden(p.betreff, p.text, {p.adresse}, p.anhaenge, i + 1, lauf.anzahl);
        if (lauf.nachSenden)
            lauf.nachSenden(i, e.ok, p);
        if (e.ok) {
            ++e.gesendet;
            e.gesendete << p.eintrag;
            if (lauf.nachweis)
                report::fileEvidence(db, p.nachweis);
        }
        if (!e.ok)
            break;
        if (fortschritt && fortschritt->abgebrochen()) {
            e.abgebrochen = i + 1 < lauf.anzahl;
            break;
        }
    }
    fortschritt.reset();
    if (uow)
        uow->commit();
    return e;
}

QString faxErfolgText(const QStringList& gesendete, const QString& absender)
{
    QString t = QStringLiteral("Dokument erfolgreich an folgende Empfänger gefaxt:\r\r");
    for (const QString& g : gesendete)
        t += g.section(u'\t', 0, 0).trimmed() + u'\r';
    return t + QStringLiteral("\rPrüfen Sie das Posteingangsfach für ") + absender
        + QStringLiteral(". Sie erhalten hier eine Bestätigung vom Fax-Server.");
}

QString fehlerText(const QStringList& fehler)
{
    return fehler.join(u'\r')
        + QStringLiteral("\r\rWichtiger Hinweis: Dieser Fehler wird nicht von Domvira verursacht.\rBitte überprüfen Sie Ihre "
                         "E-Mail Konto Einstellungen in den Verwalter-Stammdaten.\rE-Mail oder E-Mail-Fax versenden wurde von "
                         "Ihrem E-Mail Server verweigert.");
}

void meldungZeigen(int ausgabeArt, const Ergebnis& e, const QString& absender)
{
    if (!e.ok) {
        MsgDlg(fehlerText(Vars ? Vars->MailFehlerListe : QStringList()), MsgKind::Error);
        return;
    }
    if (ausgabeArt == kFax && e.gesendet > 0)
        MsgDlg(faxErfolgText(e.gesendete, absender), MsgKind::Information);
}

}
