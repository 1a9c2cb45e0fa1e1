#include "core/ui/login.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {
namespace {
const QString kPanelKennwort = QStringLiteral("Kennwort eingeben und Eingabe-Taste drücken ");
const QString kPanelOhne = QStringLiteral("Eingabe-Taste drücken oder Anmelden klicken ");

IniFile domvIni()
{
    return IniFile(UserDatenPfad + QStringLiteral("DOMV.INI"));
}
}

TLogInDlg::TLogInDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("LogInDlg"));
    setWindowTitle(ProgrammTitel);
    LabelAnmeldenAls = new QLabel(QStringLiteral("Anmelden als:"), this);
    CBoxMitarbeiter = new QComboBox(this);
    CBoxMitarbeiter->setObjectName(QStringLiteral("CBoxMitarbeiter"));
    CBoxVerwalter = new QComboBox(this);
    CBoxVerwalter->setObjectName(QStringLiteral("CBoxVerwalter"));
    cxEditPassWort = new QLineEdit(this);
    cxEditPassWort->setObjectName(QStringLiteral("cxEditPassWort"));
    cxEditPassWort->setPlaceholderText(QStringLiteral("Kennwort"));
    cxEditPassWort->setEchoMode(QLineEdit::Password);
    cxEditPassWort->setMaxLength(Login::kMaxKennwortLaenge);
    LabelNichtGeschuetzt = new QLabel(QStringLiteral("Nicht kennwortgeschützt"), this);
    cxLabelAnzObj = new QLabel(this);
    cxLabelAnzObj->setObjectName(QStringLiteral("cxLabelAnzObj"));
    BtnAnmelden = new QPushButton(QStringLiteral("&Anmelden"), this);
    BtnAnmelden->setObjectName(QStringLiteral("BtnAnmelden"));
    BtnAnmelden->setDefault(true);
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnAbbrechen->setToolTip(QStringLiteral("Anmeldung abbrechen"));
    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LabelAnmeldenAls);
    lay->addWidget(CBoxMitarbeiter);
    lay->addWidget(CBoxVerwalter);
    lay->addWidget(cxEditPassWort);
    lay->addWidget(LabelNichtGeschuetzt);
    lay->addWidget(cxLabelAnzObj);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAnmelden);
    buttons->addWidget(BtnAbbrechen);
    lay->addLayout(buttons);
    auto* status = new QHBoxLayout;
    status->addWidget(StatusPanel0);
    status->addWidget(StatusPanel1, 1);
    lay->addLayout(status);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnAnmelden, &QPushButton::clicked, this, &TLogInDlg::BtnAnmeldenClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxEditPassWort, &QLineEdit::returnPressed, this, &TLogInDlg::BtnAnmeldenClick);
    connect(CBoxMitarbeiter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_gefuellt)
            return;
        const int i = CBoxMitarbeiter->currentIndex();
        if (i >= 0)
            VerwaltungenLaden(m_mitarbeiter[i].id, Vars->AktVerwNr);
        eintragGewaehlt();
    });
    connect(CBoxVerwalter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_gefuellt)
            return;
        const int i = CBoxVerwalter->currentIndex();
        ObjekteZaehlen(i >= 0 ? CBoxVerwalter->itemData(i).toInt() : -1);
        if (!m_staff)
            eintragGewaehlt();
    });
}

const Login::Eintrag* TLogInDlg::kennwortEintrag() const
{
    const QList<Login::Eintrag>& l = m_staff ? m_mitarbeiter : m_verwalter;
    const int i = m_staff ? CBoxMitarbeiter->currentIndex() : CBoxVerwalter->currentIndex();
    return (i >= 0 && i < l.size()) ? &l[i] : nullptr;
}

void TLogInDlg::eintragGewaehlt()
{
    // Another entry gets its own five tries.
    m_versuche.zuruecksetzen();
    const Login::Eintrag* e = kennwortEintrag();
    const bool mitKennwort = e && !e->kennwort.isEmpty();
    cxEditPassWort->setVisible(mitKennwort);
    LabelNichtGeschuetzt->setVisible(!mitKennwort);
    cxEditPassWort->clear();
    if (mitKennwort)
        cxEditPassWort->setFocus();
    StatusPanel1->setText(mitKennwort ? kPanelKennwort : kPanelOhne);
}

void TLogInDlg::VerwaltungenLaden(int mitarbeiterId, int verwNr)
{
    const QSignalBlocker block(CBoxVerwalter);
    CBoxVerwalter->clear();
    for (const Login::Eintrag& e : Login::verwaltungenFuer(m_db, mitarbeiterId))
        CBoxVerwalter->addItem(e.text, e.id);
    int idx = CBoxVerwalter->findData(verwNr);
    if (idx < 0 && CBoxVerwalter->count() > 0)
        idx = 0;
    CBoxVerwalter->setCurrentIndex(idx);
    CBoxVerwalter->setEnabled(CBoxVerwalter->count() > 0);
    ObjekteZaehlen(idx >= 0 ? CBoxVerwalter->itemData(idx).toInt() : -1);
}

void TLogInDlg::ObjekteZaehlen(int verwNr)
{
    if (verwNr < 0 || CBoxVerwalter->count() == 0) {
        cxLabelAnzObj->clear();
        return;
    }
    cxLabelAnzObj->setText(QString::number(Login::objekteZaehlen(m_db, verwNr)) + QStringLiteral(" Objekt(e)"));
}

int TLogInDlg::Login(bool switching)
{
    m_staff = Vars->IstMitarbeiter;
    CBoxMitarbeiter->setVisible(m_staff);
    IniFile ini = domvIni();
    if (!switching) {
        Vars->AktVerwNr = Login::letzterVerwalter(m_db, ini);
        if (m_staff)
            Vars->AktMitarbeiterID = Login::letzterMitarbeiter(m_db, ini);
    }

    if (m_staff) {
        m_mitarbeiter = Login::mitarbeiterListe(m_db);
        for (const Login::Eintrag& e : m_mitarbeiter)
            CBoxMitarbeiter->addItem(e.text, e.id);
        const int idx = Login::indexVon(m_mitarbeiter, Vars->AktMitarbeiterID);
        CBoxMitarbeiter->setCurrentIndex(idx);
        if (idx >= 0)
            VerwaltungenLaden(m_mitarbeiter[idx].id, Vars->AktVerwNr);
        StatusPanel0->setText(QStringLiteral(" Mitarbeiter: ") + QString::number(m_mitarbeiter.size()));
        if (m_mitarbeiter.isEmpty() && Login::verwalterListe(m_db).isEmpty())
            return 0;
        if (m_mitarbeiter.size() == 1 && CBoxVerwalter->count() == 1 && m_mitarbeiter[0].kennwort.isEmpty()) {
            Vars->AktMitarbeiterID = m_mitarbeiter[0].id;
            Vars->AktVerwNr = CBoxVerwalter->itemData(0).toInt();
            return Vars->AktMitarbeiterID;
        }
    } else {
        m_verwalter = Login::verwalterListe(m_db);
        for (const Login::Eintrag& e : m_verwalter)
            CBoxVerwalter->addItem(e.text, e.id);
        const int idx = Login::indexVon(m_verwalter, Vars->AktVerwNr);
        CBoxVerwalter->setCurrentIndex(idx);
        CBoxVerwalter->setEnabled(idx >= 0);
        ObjekteZaehlen(idx >= 0 ? m_verwalter[idx].id : -1);
        StatusPanel0->setText(QStringLiteral(" Anzahl Verwalter: ") + QString::number(m_verwalter.size()));
        if (m_verwalter.isEmpty())
            return 0;
        if (m_verwalter.size() == 1 && m_verwalter[0].kennwort.isEmpty()) {
            Vars->AktVerwNr = m_verwalter[0].id;
            return Vars->AktVerwNr;
        }
    }

    m_gefuellt = true;
    eintragGewaehlt();
    if (exec() == QDialog::Accepted)
        return m_staff ? Vars->AktMitarbeiterID : Vars->AktVerwNr;
    if (m_staff)
        Vars->AktMitarbeiterID = -1;
    else
        Vars->AktVerwNr = -1;
    return -1;
}

void TLogInDlg::BtnAnmeldenClick()
{
    if (m_staff && CBoxVerwalter->count() == 0) {
        MsgDlg(Login::kMsgKeineVerwaltung, MsgKind::Information);
        return;
    }
    const Login::Eintrag* e = kennwortEintrag();
    if (!e)
        return;
    const QString eingabe = cxEditPassWort->text();
    if (cxEditPassWort->isVisibleTo(this)) {
        switch (m_versuche.pruefen(eingabe, e->kennwort)) {
        case Login::Versuche::Angenommen:
            break;
        case Login::Versuche::Falsch:
            MsgDlg(Login::kMsgFalschesKennwort, MsgKind::Error);
            cxEditPassWort->clear();
            cxEditPassWort->setFocus();
            return;
        case Login::Versuche::Abbruch:
            MsgDlg(Login::kMsgFuenfMalFalsch, MsgKind::Error);
            FuenfMalFalsch = true;
            reject();
            return;
        }
        Login::kennwortUmstellen(m_db, m_staff, e->id, eingabe, e->kennwort);
    }
    IniFile ini = domvIni();
    Vars->AktVerwNr = CBoxVerwalter->currentData().toInt();
    if (m_staff) {
        Vars->AktMitarbeiterID = e->id;
        ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTMITARBEITER"), Vars->AktMitarbeiterID);
    }
    ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTVERWALTER"), Vars->AktVerwNr);
    accept();
}

}
