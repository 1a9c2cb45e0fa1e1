#include "crm/MailHolen.h"
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "crm/HoleMails.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMailHolen, "domv.mailholen")

namespace domv {

const QString MailHolen::kKeinKonto =
    QStringLiteral("Es ist noch kein E-Mail Konto unter Verwaltung-Verwalter eingerichtet. Abrufen nicht möglich.");
const QString MailHolen::kLaeuftSchon = QStringLiteral("Es werden gerade Nachrichten vom E-Mail-Server abgeholt.");

MailHolen::MailHolen(QObject* parent) : QObject(parent) {}

MailHolen::~MailHolen()
{
    warten();
}

void MailHolen::warten()
{
    if (m_thread) {
        m_thread->wait();
        // The end arrives queued; take it now.
        MailHolenEnde();
    }
}

void MailHolen::statusSetzen(const QString& text)
{
    m_status = text;
    emit status(text);
}

bool MailHolen::StartMailHolen(Database& db, int mitarbeiterId, const QString& mailPfad, bool silent)
{
    if (Vars && Vars->MailOutlook)
        return false;
    if (m_laeuft) {
        if (!silent)
            MsgDlg(kLaeuftSchon, MsgKind::Information);
        return false;
    }
    QList<MailKontoKopie> konten = HoleMails::kontenLesen(db, mitarbeiterId);
    if (konten.isEmpty()) {
        if (!silent)
            MsgDlg(kKeinKonto, MsgKind::Information);
        statusSetzen(kKeinKonto);
        return false;
    }
    if (!TVars::CheckMailFolder(MailStore::ordnerPfad(mailPfad), true)) {
        if (!silent) {
            MsgDlg(QStringLiteral("Es ist kein Zugriff auf den eingestellten E-Mail Ordner:\r\r") + mailPfad + QStringLiteral("\r\rmöglich."),
                   MsgKind::Error);
            MsgDlg(QStringLiteral("E-Mails können deshalb nicht abgeholt und gespeichert werden. Bitte überprüfen Sie zuerst die "
                                  "E-Mail Konto-Einstellungen des Mitarbeiters \r\r")
                       + MitarbeiterName
                       + QStringLiteral("\r\r in Domvira im Register Verwaltung-Schalter-Verwalter-Bearbeiten-Mitarbeiter."),
                   MsgKind::Information);
        }
        return false;
    }
    m_laeuft = true;
    if (vorDemAbruf)
        vorDemAbruf();
    m_mailPfad = mailPfad;
    HoleMails arbeit(mitarbeiterId, mailPfad, std::move(konten), HoleMails::absenderLesen(db),
                     MailKennwort::installationsSchluessel());
    auto* thread = new HoleMailsThread(std::move(arbeit), this);
    m_thread = thread;
    connect(thread, &HoleMailsThread::statusText, this, &MailHolen::statusSetzen);
    connect(thread, &QThread::finished, this, &MailHolen::MailHolenEnde);
    statusSetzen(QStringLiteral("Nachrichten werden vom Server abgeholt..."));
    thread->start();
    return true;
}

void MailHolen::MailHolenEnde()
{
    HoleMailsThread* thread = m_thread.data();
    if (!thread || !thread->isFinished())
        return;
    m_thread.clear();
    m_laeuft = false;
    const HoleMails& e = thread->ergebnis();
    if (e.AnzNeu >= 1 && !e.zeilen.isEmpty()) {
        if (!zeilenUebernehmen || !zeilenUebernehmen(e.zeilen)) {
            QStringList linien;
            for (const QStringList& z : e.zeilen)
                linien << MailStore::indexZeile(z);
            const QString datei = MailStore::ordnerPfad(m_mailPfad, MailStore::kPosteingang) + MailStore::kIndexDatei;
            if (!MailStore::IndexZeilenAnfuegen(datei, linien))
                qCWarning(lcMailHolen) << "inbox index cannot be written:" << datei;
        }
    }
    AnzUngelesen += e.AnzNeu;
    const int anzNeu = e.AnzNeu;
    const QString fehler = e.FehlerText;
    thread->deleteLater();
    if (!fehler.isEmpty())
        statusSetzen(QStringLiteral("Fehler: ") + fehler);
    emit fertig(anzNeu, fehler);
}

}
