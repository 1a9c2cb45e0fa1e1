#include "core/ui/TNetzIniDlg.h"
#include "core/DatabaseLocation.h"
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
    QLineEdit** edits[4] = {&IP1MaskEdit, &IP2MaskEdit, &IP3MaskEdit, &IP4MaskEdit};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("IP%1MaskEdit").arg(i + 1));
        e->setInputMask(QStringLiteral("999"));
        e->setMaximumWidth(50);
        *edits[i] = e;
        if (i)
            ipRow->addWidget(new QLabel(QStringLiteral("."), this));
        ipRow->addWidget(e);
    }
    ipRow->addStretch();
    top->addLayout(ipRow);
    top->addWidget(new QLabel(QStringLiteral("Lokaler Pfad auf dem Server-PC, in den die Domvira Server Version"), this));
    top->addWidget(new QLabel(QStringLiteral("installiert wurde:"), this));
    PfadEnterEdit = new QLineEdit(this);
    PfadEnterEdit->setObjectName(QStringLiteral("PfadEnterEdit"));
    top->addWidget(PfadEnterEdit);
    top->addWidget(new QLabel(QStringLiteral("(z.B. C:\\DOMVIRA20xx)"), this));
    ErrorLabel = new QLabel(this);
    ErrorLabel->setObjectName(QStringLiteral("ErrorLabel"));
    ErrorLabel->setStyleSheet(QStringLiteral("color: red"));
    ErrorLabel->setWordWrap(true);
    ErrorLabel->hide();
    top->addWidget(ErrorLabel);
    auto* bar = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&Verbinden"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral(" &Hilfe"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setShortcut(QKeySequence(Qt::Key_F1));
    bar->addStretch();
    bar->addWidget(OKBtn);
    bar->addWidget(CancelBtn);
    bar->addWidget(HelpBtn);
    top->addLayout(bar);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(OKBtn, &QPushButton::clicked, this, &TNetzIniDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TNetzIniDlg::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { showHelp(297); });
}

QLineEdit* TNetzIniDlg::ipEdit(int i) const
{
    QLineEdit* const e[4] = {IP1MaskEdit, IP2MaskEdit, IP3MaskEdit, IP4MaskEdit};
    return e[i];
}

void TNetzIniDlg::fillFromFile()
{
    const NetzDaten d = NetzDaten::read(m_file);
    for (int i = 0; i < 4; ++i)
        ipEdit(i)->setText(d.ip[i]);
    DatenbankPfad = d.datenbankName;
    GbakDateiName = d.gbakName;
    // The program's own folder stands in for the drive of the running program.
    PfadEnterEdit->setText(d.datenPfad.isEmpty() ? QDir::rootPath() + QStringLiteral("domv2011") : d.datenPfad);
    IP1MaskEdit->setFocus();
}

int TNetzIniDlg::Execute()
{
    m_connectTo = &m_dm;
    fillFromFile();
    return exec() == Accepted ? mrOk : mrNo;
}

int TNetzIniDlg::ExecuteSettings()
{
    TMain_DM scratch;
    m_connectTo = &scratch;
    fillFromFile();
    const int r = exec() == Accepted ? mrOk : mrNo;
    m_connectTo = &m_dm;
    if (r == mrOk)
        MsgDlg(kMsgNeustart, MsgKind::Information, MsgButton::OK);
    return r;
}

void TNetzIniDlg::OKBtnClick()
{
    ErrorLabel->hide();
    // The address and path checks come first, inside VerbindungPruefen.
    if (VerbindungPruefen() == 1)
        accept();
}

int TNetzIniDlg::VerbindungPruefen()
{
    const QString ip[4] = {IP1MaskEdit->text(), IP2MaskEdit->text(), IP3MaskEdit->text(), IP4MaskEdit->text()};
    const VerbindungsPruefung p = verbindungsdatenPruefen(ip, PfadEnterEdit->text(), m_settings.serverPort);
    switch (p.ergebnis) {
    case VerbindungsPruefung::IpFehlt:
        MsgDlg(kMsgIpUnvollstaendig, MsgKind::Information, MsgButton::OK);
        ipEdit(p.fehlendesFeld)->setFocus();
        return 0;
    case VerbindungsPruefung::PfadFehlt:
        MsgDlg(kMsgPfadFehlt, MsgKind::Information, MsgButton::OK);
        PfadEnterEdit->setFocus();
        return 0;
    case VerbindungsPruefung::PfadForm:
        MsgDlg(kMsgPfadForm, MsgKind::Information, MsgButton::OK);
        PfadEnterEdit->setFocus();
        return 0;
    case VerbindungsPruefung::Ok:
        break;
    }
    DatenbankPfad = p.datenbankPfad;
    GbakDateiName = p.gbakDateiName;
    const int r = ConnectDatabase(DatenbankPfad);
    if (r != 1)
        ErrorLabel->setText(kMsgVerbindungsdatenPruefen);
    ErrorLabel->setVisible(r != 1);
    return r;
}

int TNetzIniDlg::ConnectDatabase(const QString& path)
{
    QString label;
    const int r = connectDatabase(*m_connectTo, path, m_settings, &label);
    if (!label.isEmpty())
        ErrorLabel->setText(label);
    return r;
}

void TNetzIniDlg::CancelBtnClick()
{
    MsgDlg(kMsgStartAbgebrochen, MsgKind::Information, MsgButton::OK);
    reject();
}

void TNetzIniDlg::done(int r)
{
    // Every way of closing stores what the dialog shows.
    NetzDaten d;
    const QLineEdit* e[4] = {IP1MaskEdit, IP2MaskEdit, IP3MaskEdit, IP4MaskEdit};
    for (int i = 0; i < 4; ++i)
        d.ip[i] = e[i]->text();
    d.datenbankName = DatenbankPfad;
    d.gbakName = GbakDateiName;
    d.datenPfad = PfadEnterEdit->text();
    try {
        d.write(m_file);
    } catch (const std::exception& ex) {
        MsgDlg(QString::fromStdString(ex.what()), MsgKind::Warning, MsgButton::OK);
    }
    QDialog::done(r);
}

}
