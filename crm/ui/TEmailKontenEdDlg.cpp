#include "crm/ui/TEmailKontenEdDlg.h"
#include "core/IniFile.h"
#include "core/MailKennwort.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "masterdata/EMailKonten.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace domv {

namespace {
const QString kTestBetreff = QStringLiteral("Test E-Mail aus Domvira (CRM-Modul)");

QLineEdit* portFeld(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = Fensterteile::edit(parent, objectName, 5);
    e->setValidator(new QIntValidator(0, 65535, e));
    e->setMaximumWidth(70);
    return e;
}
}

TEmailKontenEdDlg::TEmailKontenEdDlg(Dataset& konten, bool standardKontoZeigen, QWidget* parent)
    : QDialog(parent)
    , m_konten(konten)
{
    setObjectName(QStringLiteral("EmailKontenEdDlg"));
    setWindowTitle(QStringLiteral("Daten des E-Mail Kontos "));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 529);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));

    // "Kontoeinstellungen"
    m_seiteKonto = new QWidget(m_pages);
    m_seiteKonto->setObjectName(QStringLiteral("cxTabSheetKonto"));
    m_name = Fensterteile::edit(m_seiteKonto, QStringLiteral("cxDBTextEditName"), 100);
    m_email = Fensterteile::edit(m_seiteKonto, QStringLiteral("cxDBTextEditEMail"), 100);
    m_host = Fensterteile::edit(m_seiteKonto, QStringLiteral("cxDBTextEditHost"), 100);
    m_smtp = Fensterteile::edit(m_seiteKonto, QStringLiteral("cxDBTextEditSMTP"), 100);
    m_benutzer = Fensterteile::edit(m_seiteKonto, QStringLiteral("cxDBTextEditUserName"), 100);
    m_kennwort = Fensterteile::edit(m_seiteKonto, QStringLiteral("cxDBTextEditPass"));
    m_kennwort->setEchoMode(QLineEdit::Password);
    m_standard = new QCheckBox(QStringLiteral("Als Standard-Konto festlegen"), m_seiteKonto);
    m_standard->setObjectName(QStringLiteral("cxCheckBoxStandard"));
    m_standard->setVisible(standardKontoZeigen);
    m_test = new QPushButton(QStringLiteral("Test E-Mail versenden"), m_seiteKonto);
    m_test->setObjectName(QStringLiteral("cxButtonTestMail"));
    m_test->setAutoDefault(false);
    auto* konto = new QGridLayout(m_seiteKonto);
    int r = 0;
    for (const auto& [text, feld] : {std::pair{QStringLiteral("Ihr Name:"), m_name},
                                     {QStringLiteral("E-Mail Adresse:"), m_email},
                                     {QStringLiteral("Posteingangsserver (POP):"), m_host},
                                     {QStringLiteral("Postausgangsserver (SMTP):"), m_smtp},
                                     {QStringLiteral("Benutzername:"), m_benutzer},
                                     {QStringLiteral("Kennwort:"), m_kennwort}}) {
        konto->addWidget(Fensterteile::label(m_seiteKonto, text, feld), r, 0);
        konto->addWidget(feld, r, 1);
        ++r;
    }
    konto->addWidget(m_standard, r++, 1);
    konto->addWidget(m_test, r++, 1, Qt::AlignLeft);
    konto->setRowStretch(r, 1);
    konto->setColumnMinimumWidth(1, 260);
    m_pages->addTab(m_seiteKonto, QStringLiteral("Kontoeinstellungen"));

    // "Weitere Einstellungen"
    m_seiteWeitere = new QWidget(m_pages);
    m_seiteWeitere->setObjectName(QStringLiteral("cxTabSheetWeitere"));
    m_port = portFeld(m_seiteWeitere, QStringLiteral("cxDBTextEditPort"));
    m_smtpPort = portFeld(m_seiteWeitere, QStringLiteral("cxDBTextEditSMTPPort"));
    m_tls = new QComboBox(m_seiteWeitere);
    m_tls->setObjectName(QStringLiteral("cxComboBoxTLS"));
    m_tls->addItems({QStringLiteral("Keine (unverschlüsselt)"), QStringLiteral("STARTTLS, wenn angeboten"),
                     QStringLiteral("SSL/TLS (z. B. Port 995 und 465)"), QStringLiteral("STARTTLS erforderlich")});
    m_belassen = new QCheckBox(QStringLiteral("Nachrichten auf dem Server belassen"), m_seiteWeitere);
    m_belassen->setObjectName(QStringLiteral("cxDBCheckBoxBelassen"));
    m_loeschen = new QCheckBox(QStringLiteral("Lösche Nachrichten vom Server nach "), m_seiteWeitere);
    m_loeschen->setObjectName(QStringLiteral("cxCheckBoxLoeschen"));
    m_tage = new QSpinBox(m_seiteWeitere);
    m_tage->setObjectName(QStringLiteral("cxDBSpinEditTage"));
    m_tage->setRange(0, 9999);
    m_tageText = new QLabel(QStringLiteral("Tagen"), m_seiteWeitere);
    auto* weitere = new QGridLayout(m_seiteWeitere);
    weitere->addWidget(new QLabel(QStringLiteral("Posteingangsserver (POP3):"), m_seiteWeitere), 0, 0, 1, 3);
    weitere->addWidget(Fensterteile::label(m_seiteWeitere, QStringLiteral("Port:"), m_port), 1, 0);
    weitere->addWidget(m_port, 1, 1);
    weitere->addWidget(new QLabel(QStringLiteral("Standard: 110"), m_seiteWeitere), 1, 2);
    weitere->addWidget(new QLabel(QStringLiteral("Postausgangsserver (SMTP):"), m_seiteWeitere), 2, 0, 1, 3);
    weitere->addWidget(Fensterteile::label(m_seiteWeitere, QStringLiteral("Port:"), m_smtpPort), 3, 0);
    weitere->addWidget(m_smtpPort, 3, 1);
    weitere->addWidget(new QLabel(QStringLiteral("Standard: 25"), m_seiteWeitere), 3, 2);
    weitere->addWidget(Fensterteile::label(m_seiteWeitere, QStringLiteral("Verschlüsselung:"), m_tls), 4, 0);
    weitere->addWidget(m_tls, 4, 1, 1, 2);
    weitere->addWidget(m_belassen, 5, 0, 1, 3);
    auto* tage = new QHBoxLayout;
    tage->addWidget(m_loeschen);
    tage->addWidget(m_tage);
    tage->addWidget(m_tageText);
    tage->addStretch();
    weitere->addLayout(tage, 6, 0, 1, 3);
    weitere->setRowStretch(7, 1);
    m_pages->addTab(m_seiteWeitere, QStringLiteral("Weitere Einstellungen"));

    // "Signatur"
    auto* seiteSignatur = new QWidget(m_pages);
    seiteSignatur->setObjectName(QStringLiteral("cxTabSheetSignatur"));
    m_signatur = new QPlainTextEdit(seiteSignatur);
    m_signatur->setObjectName(QStringLiteral("cxMemoSignatur"));
    auto* hinweis = new QLabel(QStringLiteral("Sie können auch HTML über die Zwischenanlage in den Signaturtext einfügen."), seiteSignatur);
    hinweis->setWordWrap(true);
    auto* sig = new QVBoxLayout(seiteSignatur);
    sig->addWidget(Fensterteile::label(seiteSignatur, QStringLiteral("Signaturtext:"), m_signatur));
    sig->addWidget(m_signatur, 1);
    sig->addWidget(hinweis);
    m_pages->addTab(seiteSignatur, QStringLiteral("Signatur"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addWidget(m_pages);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Fill from the row.
    const auto feld = [this](const char* name) { return Fensterteile::feld(m_konten, QString::fromLatin1(name)); };
    m_name->setText(feld("NAME"));
    m_email->setText(feld("EMAIL"));
    m_host->setText(feld("HOST"));
    m_smtp->setText(feld("SMTP"));
    m_benutzer->setText(feld("USERNAME"));
    // The stored password is protected; the field holds it opened, masked.
    m_kennwortBeimOeffnen = MailKennwort::lesen(m_konten.value(QStringLiteral("PASS")).toString());
    m_kennwort->setText(m_kennwortBeimOeffnen);
    m_port->setText(m_konten.isNull(QStringLiteral("PORT")) ? QString() : feld("PORT"));
    m_smtpPort->setText(m_konten.isNull(QStringLiteral("SMTP_PORT")) ? QString() : feld("SMTP_PORT"));
    const int tls = m_konten.value(QStringLiteral("USETLS")).toInt();
    m_tls->setCurrentIndex(tls >= 0 && tls <= 3 ? tls : 0);
    m_belassen->setChecked(feld("AUF_SERVER_BELASSEN") == QLatin1String("J"));
    const int tageWert = m_konten.value(QStringLiteral("AUF_SERVER_BELASSEN_TAGE")).toInt();
    m_loeschen->setChecked(tageWert > 0);
    m_tage->setValue(tageWert > 0 ? tageWert : 7);
    m_signatur->setPlainText(EMailKontoEingaben::signaturAnzeigen(m_konten.value(QStringLiteral("SIGNATUR")).toString()));
    {
        const int mitarbeiter = m_konten.value(QStringLiteral("MITARBEITER_ID")).toInt();
        const IniFile ini(TVars::DomvIniFileName());
        const QString gespeichert = ini.readString(QStringLiteral("Voreinstellungen"),
                                                   EMailKontoEingaben::standardKontoSchluessel(mitarbeiter), QStringLiteral("-1"));
        m_standardBeimOeffnen = !m_konten.isNull(QStringLiteral("ID"))
                                && gespeichert.trimmed() == QString::number(m_konten.value(QStringLiteral("ID")).toInt());
        m_standard->setChecked(m_standardBeimOeffnen);
    }
    loeschenSichtbarkeit();
    m_pages->setCurrentIndex(0);
    m_name->setFocus();

    connect(m_belassen, &QCheckBox::toggled, this, [this] { loeschenSichtbarkeit(); });
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (Speichern())
            accept();
    }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] {
        if (m_konten.isEditing())
            m_konten.cancel();
        QDialog::reject();
    });
    connect(m_test, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { TestEMailClick(); }));
    TVars::ApplyVistaLook(this);
}

void TEmailKontenEdDlg::loeschenSichtbarkeit()
{
    const bool an = m_belassen->isChecked();
    m_loeschen->setVisible(an);
    m_tage->setVisible(an);
    m_tageText->setVisible(an);
}

EMailKontoEingaben TEmailKontenEdDlg::eingaben() const
{
    EMailKontoEingaben e;
    e.name = m_name->text();
    e.email = m_email->text();
    e.host = m_host->text();
    e.smtp = m_smtp->text();
    e.benutzer = m_benutzer->text();
    e.kennwort = m_kennwort->text();
    e.port = m_port->text().trimmed().toInt();
    e.smtpPort = m_smtpPort->text().trimmed().toInt();
    return e;
}

bool TEmailKontenEdDlg::CheckEingaben()
{
    using Feld = EMailKontoEingaben::Feld;
    const EMailKontoEingaben::Fehler f = eingaben().pruefen();
    if (!f)
        return true;
    MsgDlg(f.nachricht, MsgKind::Information);
    if (f.seiteWechseln)
        m_pages->setCurrentWidget(f.seite == EMailKontoEingaben::Seite::WeitereEinstellungen ? m_seiteWeitere : m_seiteKonto);
    QWidget* ziel = nullptr;
    switch (f.feld) {
    case Feld::Name: ziel = m_name; break;
    case Feld::EMail: ziel = m_email; break;
    case Feld::Host: ziel = m_host; break;
    case Feld::Smtp: ziel = m_smtp; break;
    case Feld::Benutzer: ziel = m_benutzer; break;
    case Feld::Kennwort: ziel = m_kennwort; break;
    case Feld::Port: ziel = m_port; break;
    case Feld::SmtpPort: ziel = m_smtpPort; break;
    case Feld::Keins: break;
    }
    if (ziel)
        ziel->setFocus();
    return false;
}

bool TEmailKontenEdDlg::feldWerteSchreiben()
{
    const QString kennwort = m_kennwort->text();
    if (kennwort != m_kennwortBeimOeffnen || !MailKennwort::istGeschuetzt(m_konten.value(QStringLiteral("PASS")).toString())) {
        try {
            m_konten.setValue(QStringLiteral("PASS"), MailKennwort::schuetzen(kennwort));
        } catch (const std::invalid_argument&) {
            MsgDlg(QStringLiteral("Das Kennwort ist zu lang (höchstens %1 Zeichen).").arg(MailKennwort::kMaxBytes),
                   MsgKind::Information);
            m_pages->setCurrentWidget(m_seiteKonto);
            m_kennwort->setFocus();
            return false;
        }
        m_kennwortBeimOeffnen = kennwort;
    }
    m_konten.setValue(QStringLiteral("NAME"), m_name->text().trimmed());
    m_konten.setValue(QStringLiteral("EMAIL"), m_email->text().trimmed());
    m_konten.setValue(QStringLiteral("HOST"), m_host->text().trimmed());
    m_konten.setValue(QStringLiteral("SMTP"), m_smtp->text().trimmed());
    m_konten.setValue(QStringLiteral("USERNAME"), m_benutzer->text().trimmed());
    m_konten.setValue(QStringLiteral("PORT"), m_port->text().trimmed().toInt());
    m_konten.setValue(QStringLiteral("SMTP_PORT"), m_smtpPort->text().trimmed().toInt());
    m_konten.setValue(QStringLiteral("USETLS"), m_tls->currentIndex());
    m_konten.setValue(QStringLiteral("AUF_SERVER_BELASSEN"), m_belassen->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    m_konten.setValue(QStringLiteral("AUF_SERVER_BELASSEN_TAGE"), m_loeschen->isChecked() ? m_tage->value() : 0);
    m_konten.setValue(QStringLiteral("SIGNATUR"), EMailKontoEingaben::signaturSpeichern(m_signatur->toPlainText()));
    return true;
}

bool TEmailKontenEdDlg::Speichern()
{
    if (!m_konten.isEditing())
        return false;
    if (!CheckEingaben() || !feldWerteSchreiben())
        return false;
    if (m_konten.state() == Dataset::State::Insert) {
        if (m_konten.isNull(QStringLiteral("ID")))
            m_konten.setValue(QStringLiteral("ID"), m_konten.database().genId(QStringLiteral("EMAIL_KONTEN_ID_GEN")));
        if (m_konten.isNull(QStringLiteral("MITARBEITER_ID")) && Mitarbeiter_DM)
            m_konten.setValue(QStringLiteral("MITARBEITER_ID"), Mitarbeiter_DM->MitarbeiterIBDataSet.value(QStringLiteral("ID")));
    }
    if (m_standard->isChecked() != m_standardBeimOeffnen) {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("Voreinstellungen"),
                        EMailKontoEingaben::standardKontoSchluessel(m_konten.value(QStringLiteral("MITARBEITER_ID")).toInt()),
                        m_standard->isChecked() ? QString::number(m_konten.value(QStringLiteral("ID")).toInt()) : QStringLiteral("-1"));
        m_standardBeimOeffnen = m_standard->isChecked();
    }
    m_konten.post();
    return true;
}

void TEmailKontenEdDlg::TestEMailClick()
{
    if (!CheckEingaben() || !feldWerteSchreiben())
        return;
    QString fehler;
    if (EMailKonten::testMailSenden(m_konten, {}, &fehler, kTestBetreff))
        MsgDlg(EMailKonten::kTestErfolg, MsgKind::Information);
    else
        MsgDlg(fehler, MsgKind::Error);
}

void TEmailKontenEdDlg::closeEvent(QCloseEvent* e)
{
    if (!m_konten.isEditing()) {
        QDialog::closeEvent(e);
        return;
    }
    // Yes with input that fails a check keeps the editor open.
    bool schliessen = false;
    Fensterteile::ausfuehren(this, [&] {
        if (MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
            if (Speichern()) {
                schliessen = true;
                done(QDialog::Accepted);
            }
        } else {
            m_konten.cancel();
            schliessen = true;
            done(QDialog::Rejected);
        }
    });
    if (schliessen)
        e->accept();
    else
        e->ignore();
}

}
