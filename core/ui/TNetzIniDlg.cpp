/*
 * Asks for the address, path and database account of a server PC, tests them by connecting, and
 * stores them. Execute() and ExecuteSettings() fill the fields from the connection file, choose
 * the data module for the test and run the dialog; a successful test is the only way to an
 * accepted result. All ways of closing meet in done(), which writes address and path back to the
 * file, and the account only after acceptance. DatenbankPfad and GbakDateiName carry the derived
 * names from reading or testing to that point.
 */
#include "core/ui/TNetzIniDlg.h"
#include "core/DatabaseLocation.h"
#include "core/MailKennwort.h"
#include "core/Messages.h"
#include "core/datamod/TMain_DM.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

// Only port, user and password come from the settings given here. Address and path stay empty
// until fillFromFile() runs, which Execute() and ExecuteSettings() do before showing the dialog.
TNetzIniDlg::TNetzIniDlg(TMain_DM& dm, QString verbindungsDatei, DatabaseSettings settings, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_connectTo(&dm)
    , m_file(std::move(verbindungsDatei))
    , m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("NetzIniDlg"));
    setWindowTitle(QStringLiteral("Netzwerkverbindung zum Domvira Server-PC aufbauen"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("IP-Adresse des PC, auf dem die Domvira Server Version installiert ist:"), this));
    auto* ipRow = new QHBoxLayout;
    for (size_t i = 0; i < m_ip.size(); ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("IP%1MaskEdit").arg(i + 1));
        // Lets in digits only, at most three; whether a field is filled is checked later by
        // VerbindungPruefen().
        e->setInputMask(QStringLiteral("999"));
        e->setMaximumWidth(50);
        m_ip[i] = e;
        if (i)
            ipRow->addWidget(new QLabel(QStringLiteral("."), this));
        ipRow->addWidget(e);
    }
    ipRow->addStretch();
    top->addLayout(ipRow);
    top->addWidget(new QLabel(QStringLiteral("Lokaler Pfad auf dem Server-PC, in den die Domvira Server Version"), this));
    top->addWidget(new QLabel(QStringLiteral("installiert wurde:"), this));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("PfadEnterEdit"));
    top->addWidget(m_path);
    top->addWidget(new QLabel(QStringLiteral("(z.B. C:\\DOMVIRA20xx)"), this));
    auto* konto = new QGridLayout;
    // Takes the edit by reference, because it creates the field and stores it in the member passed
    // in.
    auto zeile = [&](int row, const QString& text, QLineEdit*& edit, const QString& name) {
        edit = new QLineEdit(this);
        edit->setObjectName(name);
        konto->addWidget(new QLabel(text, this), row, 0);
        konto->addWidget(edit, row, 1);
    };
    zeile(0, QStringLiteral("Port des Servers:"), m_port, QStringLiteral("PortEdit"));
    // Five digits also allow 65536 to 99999, so the range is checked again before connecting.
    m_port->setInputMask(QStringLiteral("00000"));
    m_port->setMaximumWidth(70);
    zeile(1, QStringLiteral("Datenbankbenutzer:"), m_user, QStringLiteral("BenutzerEdit"));
    zeile(2, QStringLiteral("Kennwort:"), m_password, QStringLiteral("KennwortEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    zeile(3, QStringLiteral("Schlüssel für E-Mail-Kennwörter:"), m_schluessel, QStringLiteral("SchluesselEdit"));
    // Not filled in beforehand, unlike the password; done() passes on what was typed here.
    m_schluessel->setEchoMode(QLineEdit::Password);
    top->addLayout(konto);
    // A stored port of 0 or less counts as not set and shows 3050; an empty user shows SYSDBA.
    m_port->setText(QString::number(m_settings.serverPort > 0 ? m_settings.serverPort : 3050));
    m_user->setText(m_settings.user.isEmpty() ? QStringLiteral("SYSDBA") : m_settings.user);
    m_password->setText(m_settings.password);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("ErrorLabel"));
    m_error->setStyleSheet(QStringLiteral("color: red"));
    m_error->setWordWrap(true);
    m_error->hide();
    top->addWidget(m_error);
    auto* bar = new QHBoxLayout;
    m_connectButton = new QPushButton(QStringLiteral("&Verbinden"), this);
    m_connectButton->setObjectName(QStringLiteral("OKBtn"));
    m_connectButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    m_helpButton = new QPushButton(QStringLiteral(" &Hilfe"), this);
    m_helpButton->setObjectName(QStringLiteral("HelpBtn"));
    m_helpButton->setShortcut(QKeySequence(Qt::Key_F1));
    bar->addStretch();
    bar->addWidget(m_connectButton);
    bar->addWidget(m_cancelButton);
    bar->addWidget(m_helpButton);
    top->addLayout(bar);
    // Keeps the dialog at the size its layout needs, so it grows when the error text appears and
    // shrinks when it is hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_connectButton, &QPushButton::clicked, this, &TNetzIniDlg::OKBtnClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TNetzIniDlg::CancelBtnClick);
    connect(m_helpButton, &QPushButton::clicked, this, [] { showHelp(297); });
}

void TNetzIniDlg::fillFromFile()
{
    const NetzDaten d = NetzDaten::read(m_file);
    for (size_t i = 0; i < m_ip.size(); ++i)
        m_ip[i]->setText(d.ip[i]);
    // Kept although no field shows them: if the dialog is closed before a test, done() writes
    // these same values back instead of empty ones.
    DatenbankPfad = d.datenbankName;
    GbakDateiName = d.gbakName;
    // The program's own folder stands in for the drive of the running program.
    m_path->setText(d.datenPfad.isEmpty() ? QDir::rootPath() + QStringLiteral("domv2011") : d.datenPfad);
    m_ip[0]->setFocus();
}

int TNetzIniDlg::Execute()
{
    // The test runs on the program's own data module here. Any way of closing other than a
    // successful test gives mrNo.
    m_connectTo = &m_dm;
    fillFromFile();
    return exec() == Accepted ? mrOk : mrNo;
}

int TNetzIniDlg::ExecuteSettings()
{
    // The test runs on a data module that lives only for this call, so the one the program works
    // with is not used for it.
    TMain_DM scratch;
    m_connectTo = &scratch;
    fillFromFile();
    const int r = exec() == Accepted ? mrOk : mrNo;
    // Must be set back before the function ends, else the pointer would refer to the destroyed
    // scratch module.
    m_connectTo = &m_dm;
    if (r == mrOk)
        MsgDlg(kMsgNeustart, MsgKind::Information, MsgButton::OK);
    return r;
}

// The dialog closes only on 1; on any other result it stays open with the input as typed, for
// another try.
void TNetzIniDlg::OKBtnClick()
{
    m_error->hide();
    // The address and path checks come first, inside VerbindungPruefen.
    if (VerbindungPruefen() == 1)
        accept();
}

// Checks port and user, then address and path, and connects last. Gives 0 when an input is missing
// or malformed, after a message and with the focus in the field concerned; otherwise the result of
// ConnectDatabase(), where 1 means connected.
int TNetzIniDlg::VerbindungPruefen()
{
    const QString ip[4] = {m_ip[0]->text(), m_ip[1]->text(), m_ip[2]->text(), m_ip[3]->text()};
    bool portOk = false;
    // An empty field fails the conversion, 70000 converts but fails the range; both end in the
    // same message.
    const int port = m_port->text().trimmed().toInt(&portOk);
    if (!portOk || port < 1 || port > 65535) {
        MsgDlg(QStringLiteral("Geben Sie als Port eine Zahl von 1 bis 65535 ein (üblich: 3050)."), MsgKind::Information,
               MsgButton::OK);
        m_port->setFocus();
        return 0;
    }
    if (m_user->text().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Geben Sie den Datenbankbenutzer des Server-PCs ein (üblich: SYSDBA)."), MsgKind::Information,
               MsgButton::OK);
        m_user->setFocus();
        return 0;
    }
    // Taken over before the test because ConnectDatabase() logs in with m_settings. After a failed
    // test the values stay in memory only, since done() saves them just for an accepted dialog.
    m_settings.serverPort = port;
    m_settings.user = m_user->text().trimmed();
    m_settings.password = m_password->text();
    const VerbindungsPruefung p = verbindungsdatenPruefen(ip, m_path->text(), m_settings.serverPort);
    switch (p.ergebnis) {
    case VerbindungsPruefung::IpFehlt:
        MsgDlg(kMsgIpUnvollstaendig, MsgKind::Information, MsgButton::OK);
        // The check names the first field to correct by its index, so the cursor lands there.
        m_ip[size_t(p.fehlendesFeld)]->setFocus();
        return 0;
    case VerbindungsPruefung::PfadFehlt:
        MsgDlg(kMsgPfadFehlt, MsgKind::Information, MsgButton::OK);
        m_path->setFocus();
        return 0;
    case VerbindungsPruefung::PfadForm:
        MsgDlg(kMsgPfadForm, MsgKind::Information, MsgButton::OK);
        m_path->setFocus();
        return 0;
    case VerbindungsPruefung::Ok:
        break;
    }
    // Set before connecting, so done() writes the newly derived names even if the connection fails
    // and the user then cancels.
    DatenbankPfad = p.datenbankPfad;
    GbakDateiName = p.gbakDateiName;
    const int r = ConnectDatabase(DatenbankPfad);
    if (r != 1)
        m_error->setText(kMsgVerbindungsdatenPruefen);
    m_error->setVisible(r != 1);
    return r;
}

// Works on whichever module m_connectTo points to at the moment, so the same button serves both
// Execute() and ExecuteSettings().
int TNetzIniDlg::ConnectDatabase(const QString& path)
{
    QString label;
    const int r = connectDatabase(*m_connectTo, path, m_settings, &label);
    if (!label.isEmpty())
        m_error->setText(label);
    return r;
}

// The message belongs to the button alone. Escape and the close box go straight to reject(),
// without it, but end in done() as well.
void TNetzIniDlg::CancelBtnClick()
{
    MsgDlg(kMsgStartAbgebrochen, MsgKind::Information, MsgButton::OK);
    reject();
}

void TNetzIniDlg::done(int r)
{
    // Every way of closing stores the address and path the dialog shows; the
    // database account only after a successful connection test.
    NetzDaten d;
    for (size_t i = 0; i < m_ip.size(); ++i)
        d.ip[i] = m_ip[i]->text();
    d.datenbankName = DatenbankPfad;
    d.gbakName = GbakDateiName;
    d.datenPfad = m_path->text();
    // A failed write is only reported and the dialog still closes. The exception has to be caught
    // here, since Qt does not let one pass through its event loop.
    try {
        d.write(m_file);
    } catch (const std::exception& ex) {
        MsgDlg(QString::fromStdString(ex.what()), MsgKind::Warning, MsgButton::OK);
    }
    if (r == Accepted) {
        try {
            // Loaded afresh so that only these three values change and the other stored settings
            // keep theirs.
            DatabaseSettings gespeichert = DatabaseSettings::load();
            gespeichert.user = m_settings.user;
            gespeichert.password = m_settings.password;
            gespeichert.serverPort = m_settings.serverPort;
            gespeichert.save();
            // Comes after save() in the same block: if saving throws, the key is not set either.
            MailKennwort::installationsSchluesselSetzen(m_schluessel->text());
        } catch (const std::exception& ex) {
            MsgDlg(QString::fromStdString(ex.what()), MsgKind::Warning, MsgButton::OK);
        }
    }
    // Last, because this hides the dialog and ends exec().
    QDialog::done(r);
}

}
