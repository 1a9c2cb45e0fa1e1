#include "crm/ui/TcrmEinstellungenForm.h"

#include "crm/KalenderKonto.h"
#include "crm/Ton.h"
#include "crm/ui/TcrmChatForm.h"
#include "core/AppPaths.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmEinstellungenRegeln.h"
#include "crm/CrmVars.h"
#include "crm/MailReorganisation.h"
#include "crm/ui/TFrameMail.h"
#include "crm/ui/TcrmEMailArchivForm.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace domv {

namespace {
const QString kCrm = QStringLiteral("CRM");
int bgrAusFarbe(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
}

TcrmEinstellungenForm::TcrmEinstellungenForm(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("crmEinstellungenForm"));
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    resize(760, 520);
    auto* layout = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    m_bereichLabel = new QLabel(QStringLiteral("Bereich:"), this);
    links->addWidget(m_bereichLabel);
    m_bereich = new QTreeWidget(this);
    m_bereich->setObjectName(QStringLiteral("cxTreeViewBereich"));
    m_bereich->setHeaderHidden(true);
    for (const char* n : {"Allgemeines", "Kategorien", "E-Mail", "Chat (Textnachrichten)", "Quicktext", "Kalender und Adressbuch"})
        new QTreeWidgetItem(m_bereich, {QString::fromUtf8(n)});
    m_bereich->setMaximumWidth(230);
    m_bereich->setMinimumWidth(190);
    links->addWidget(m_bereich, 1);
    auto* zurueckKnopf = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueckKnopf->setObjectName(QStringLiteral("dxBarLargeButtonZurueck"));
    connect(zurueckKnopf, &QPushButton::clicked, this, &TcrmEinstellungenForm::zurueck);
    links->addWidget(zurueckKnopf);
    layout->addLayout(links);
    auto* rechts = new QVBoxLayout;
    m_ueberschrift = new QLabel(this);
    QFont f = m_ueberschrift->font();
    f.setBold(true);
    m_ueberschrift->setFont(f);
    rechts->addWidget(m_ueberschrift);
    m_seiten = new QStackedWidget(this);
    rechts->addWidget(m_seiten, 1);
    layout->addLayout(rechts, 1);

    // ---- "Allgemeines": the traffic light ----
    const CrmVars& v = crmVars();
    auto* allgemein = new QWidget(m_seiten);
    auto* al = new QFormLayout(allgemein);
    const char* namen[] = {"Überfällig", "Fällig", "Bald fällig"};
    const char* tageNamen[] = {"cxComboBoxTageRot", "cxComboBoxTageGelb", "cxComboBoxTageGruen"};
    const char* farbNamen[] = {"cxColorComboBoxRot", "cxColorComboBoxGelb", "cxColorComboBoxGruen"};
    m_farben[0] = v.FarbeRot;
    m_farben[1] = v.FarbeGelb;
    m_farben[2] = v.FarbeGruen;
    for (int n = 0; n < 3; ++n) {
        auto* zeile = new QHBoxLayout;
        m_farbe[n] = new QPushButton(allgemein);
        m_farbe[n]->setObjectName(QString::fromLatin1(farbNamen[n]));
        m_farbe[n]->setFixedWidth(60);
        connect(m_farbe[n], &QPushButton::clicked, this, [this, n] { farbeWaehlen(n); });
        m_tage[n] = new QComboBox(allgemein);
        m_tage[n]->setObjectName(QString::fromLatin1(tageNamen[n]));
        if (n == 0)
            for (int t = -1; t >= -15; --t)
                m_tage[n]->addItem(QString::number(t), t);
        else if (n == 1)
            for (int t = 0; t >= -14; --t)
                m_tage[n]->addItem(QString::number(t), t);
        else
            for (int t = 1; t <= 31; ++t)
                m_tage[n]->addItem(QStringLiteral("+%1").arg(t), t);
        m_beispiel[n] = new QLabel(allgemein);
        zeile->addWidget(m_farbe[n]);
        zeile->addWidget(m_tage[n]);
        zeile->addWidget(m_beispiel[n], 1);
        al->addRow(QString::fromUtf8(namen[n]) + u':', zeile);
        connect(m_tage[n], &QComboBox::currentIndexChanged, this, &TcrmEinstellungenForm::beispieleSetzen);
    }
    const int werte[] = {v.TageRot >= -15 && v.TageRot <= -1 ? v.TageRot : -3, v.TageGelb >= -14 && v.TageGelb <= 0 ? v.TageGelb : 0,
                         v.TageGruen >= 1 && v.TageGruen <= 31 ? v.TageGruen : 3};
    for (int n = 0; n < 3; ++n)
        m_tage[n]->setCurrentIndex(m_tage[n]->findData(werte[n]));
    auto* grund = new QPushButton(QStringLiteral("Grundeinstellungen (Farben und Tage) "), allgemein);
    grund->setObjectName(QStringLiteral("cxButtonGrundeinstellungen"));
    connect(grund, &QPushButton::clicked, this, &TcrmEinstellungenForm::grundeinstellungen);
    al->addRow(grund);
    const IniFile einstellungen(TVars::DomvIniFileName());
    auto* tonZeile = new QHBoxLayout;
    m_erinnerungsTon = new QCheckBox(QStringLiteral("Sound abspielen, wenn Termin. Anruf oder Aufgabe fällig wird"), allgemein);
    m_erinnerungsTon->setObjectName(QStringLiteral("cxCheckBoxSound"));
    m_tonWahl = new QComboBox(allgemein);
    m_tonWahl->setObjectName(QStringLiteral("cxComboBoxSound"));
    for (int t = 1; t <= 10; ++t)
        m_tonWahl->addItem(QStringLiteral("Erinnerung %1").arg(t, 2, 10, QLatin1Char('0')), t);
    const int ton = einstellungen.readInteger(kCrm, QStringLiteral("ERINNERUNGSOUND"), 1);
    m_erinnerungsTon->setChecked(ton > 0);
    m_tonWahl->setCurrentIndex(ton >= 1 && ton <= 10 ? ton - 1 : 0);
    auto* abspielen = new QPushButton(QStringLiteral("Abspielen"), allgemein);
    abspielen->setObjectName(QStringLiteral("cxButtonAbspielen"));
    connect(abspielen, &QPushButton::clicked, this, &TcrmEinstellungenForm::erinnerungsTonSpielen);
    tonZeile->addWidget(m_tonWahl);
    tonZeile->addWidget(abspielen);
    tonZeile->addStretch();
    al->addRow(m_erinnerungsTon);
    al->addRow(tonZeile);
    m_objSort = new QComboBox(allgemein);
    m_objSort->setObjectName(QStringLiteral("cxComboBoxObjSort"));
    m_objSort->addItems({QStringLiteral("Objekt-Nr."), QStringLiteral("Straße"), QStringLiteral("Ort, Straße"), QStringLiteral("Bezeichnung")});
    setObjSort(einstellungen.readInteger(kCrm, QStringLiteral("iObjSort"), 0));
    al->addRow(QStringLiteral("Objekte sortieren nach:"), m_objSort);
    m_seiten->addWidget(allgemein);

    // ---- "Kategorien" ----
    auto* kat = new QWidget(m_seiten);
    auto* kl = new QVBoxLayout(kat);
    m_kategorien = new QListWidget(kat);
    m_kategorien->setObjectName(QStringLiteral("cxCheckListBoxKategorien"));
    kl->addWidget(m_kategorien, 1);
    auto* umbenennenKnopf = new QPushButton(QStringLiteral("&Umbenennen"), kat);
    umbenennenKnopf->setObjectName(QStringLiteral("cxButtonUmbenennen"));
    connect(umbenennenKnopf, &QPushButton::clicked, this, &TcrmEinstellungenForm::umbenennen);
    kl->addWidget(umbenennenKnopf);
    m_seiten->addWidget(kat);
    m_fuellen = true;
    {
        Query q(db, QStringLiteral("select ID, BEZEICHNUNG from KATEGORIE_CRM where ID between 0 and 25 order by ID"));
        q.exec();
        while (q.next()) {
            auto* i = new QListWidgetItem(q.value(1).toString(), m_kategorien);
            i->setData(Qt::UserRole, q.value(0).toInt());
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(q.value(1).toString().isEmpty() ? Qt::Unchecked : Qt::Checked);
        }
    }
    m_fuellen = false;
    connect(m_kategorien, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!m_fuellen)
            kategorieGeklickt(i->data(Qt::UserRole).toInt());
    });

    // ---- "E-Mail": the automatic fetch ----
    auto* mail = new QWidget(m_seiten);
    auto* ml = new QFormLayout(mail);
    const IniFile ini(TVars::DomvIniFileName());
    const CrmVars& mv = crmVars();
    m_signatur = new QCheckBox(QStringLiteral("Signatur automatisch einfügen"), mail);
    m_signatur->setObjectName(QStringLiteral("cxCheckBoxSignatur"));
    m_signatur->setChecked(ini.readBool(kCrm, QStringLiteral("EMAILAUTOSIGNATUR"), true));
    ml->addRow(m_signatur);
    m_antwortText = new QCheckBox(QStringLiteral("Text der ursprünglichen Nachricht automatisch beim Antworten einfügen"), mail);
    m_antwortText->setObjectName(QStringLiteral("cxCheckBoxReplyText"));
    m_antwortText->setChecked(mv.EMailReplyAutoText);
    ml->addRow(m_antwortText);
    m_mailTon = new QCheckBox(QStringLiteral("Sound abspielen beim Eintreffen neuer Nachrichten"), mail);
    m_mailTon->setObjectName(QStringLiteral("cxCheckBoxEMailSound"));
    m_mailTon->setChecked(ini.readBool(kCrm, QStringLiteral("EMAILSOUND"), true));
    auto* mailTonZeile = new QHBoxLayout;
    mailTonZeile->addWidget(m_mailTon);
    auto* test = new QPushButton(QStringLiteral("Test"), mail);
    test->setObjectName(QStringLiteral("cxButtonTest"));
    connect(test, &QPushButton::clicked, this, [this] {
        if (mailTonAbspielen)
            mailTonAbspielen();
    });
    mailTonZeile->addWidget(test);
    mailTonZeile->addStretch();
    ml->addRow(mailTonZeile);
    m_schrift = new QComboBox(mail);
    m_schrift->setObjectName(QStringLiteral("cxFontNameComboBox"));
    QStringList schriften = QFontDatabase::families();
    schriften.sort(Qt::CaseInsensitive);
    m_schrift->addItems(schriften);
    int schrift = m_schrift->findText(mv.EMailFont);
    for (const char* ersatz : {"Arial", "Times New Roman"})
        if (schrift < 0)
            schrift = m_schrift->findText(QString::fromLatin1(ersatz));
    m_schrift->setCurrentIndex(schrift < 0 ? 0 : schrift);
    ml->addRow(new QLabel(QStringLiteral("Folgende Standard-Schriftart beim Schreiben von E-Mails verwenden:"), mail));
    ml->addRow(m_schrift);
    m_beimStart = new QCheckBox(QStringLiteral("Beim Start auf neue Nachrichten prüfen"), mail);
    m_beimStart->setChecked(ini.readBool(kCrm, QStringLiteral("EMAILHOLENBEIMSTART"), true));
    ml->addRow(m_beimStart);
    auto* alle = new QHBoxLayout;
    m_automatisch = new QCheckBox(QStringLiteral("Alle"), mail);
    m_automatisch->setObjectName(QStringLiteral("cxCheckBoxEMailAuto"));
    m_automatisch->setChecked(ini.readBool(kCrm, QStringLiteral("EMAILAUTOABFRAGEN"), true));
    m_minuten = new QSpinBox(mail);
    m_minuten->setObjectName(QStringLiteral("cxSpinEditMinuten"));
    m_minuten->setRange(0, 999);
    m_minuten->setValue(ini.readInteger(kCrm, QStringLiteral("EMAILAUTOMINUTEN"), 10));
    alle->addWidget(m_automatisch);
    alle->addWidget(m_minuten);
    alle->addWidget(new QLabel(QStringLiteral("Minuten auf neue Nachrichten prüfen"), mail), 1);
    ml->addRow(alle);
    m_reorganisieren = new QPushButton(QStringLiteral("E-Mail Index-Reorganisation"), mail);
    m_reorganisieren->setObjectName(QStringLiteral("cxButtonReorg"));
    connect(m_reorganisieren, &QPushButton::clicked, this, &TcrmEinstellungenForm::indexReorganisieren);
    ml->addRow(m_reorganisieren);
    m_archivieren = new QPushButton(QStringLiteral("E-Mail archivieren"), mail);
    m_archivieren->setObjectName(QStringLiteral("cxButtonArchiv"));
    m_archivieren->setToolTip(QStringLiteral("E-Mail älter als ein bestimmtes Datum archvieren"));
    connect(m_archivieren, &QPushButton::clicked, this, &TcrmEinstellungenForm::mailsArchivieren);
    ml->addRow(m_archivieren);
    m_seiten->addWidget(mail);

    // ---- "Chat (Textnachrichten)" ----
    auto* chat = new QWidget(m_seiten);
    auto* cl = new QFormLayout(chat);
    m_chatTage = new QComboBox(chat);
    m_chatTage->setObjectName(QStringLiteral("cxComboBoxChatTage"));
    m_chatTage->addItems({QStringLiteral("Verlauf nicht speichern"), QStringLiteral("Verlauf der letzten 3 Tage speichern"),
                          QStringLiteral("Verlauf der letzten 7 Tage speichern")});
    m_chatTage->setCurrentIndex(std::clamp(ini.readInteger(kCrm, QStringLiteral("CHATTAGE"), 0), 0, 2));
    auto* verlauf = new QPushButton(QStringLiteral("Aktuellen Verlauf löschen"), chat);
    verlauf->setObjectName(QStringLiteral("cxButtonVerlaufLoeschen"));
    connect(verlauf, &QPushButton::clicked, this, &TcrmEinstellungenForm::verlaufLoeschen);
    auto* verlaufZeile = new QHBoxLayout;
    verlaufZeile->addWidget(m_chatTage);
    verlaufZeile->addWidget(verlauf);
    verlaufZeile->addStretch();
    cl->addRow(QStringLiteral("Nachrichtenverlauf:"), verlaufZeile);
    m_chatEnter = new QCheckBox(QStringLiteral("Text senden wenn Enter-Taste gedrückt wird"), chat);
    m_chatEnter->setObjectName(QStringLiteral("cxCheckBoxChatEnter"));
    m_chatEnter->setChecked(ini.readBool(kCrm, QStringLiteral("CHATENTER"), false));
    cl->addRow(m_chatEnter);
    m_chatTon = new QCheckBox(QStringLiteral("Sound abspielen beim Eintreffen neuer Textnachrichten"), chat);
    m_chatTon->setObjectName(QStringLiteral("cxCheckBoxChatSound"));
    m_chatTon->setChecked(ini.readBool(kCrm, QStringLiteral("CHATSOUND"), false));
    cl->addRow(m_chatTon);
    m_chatPort = new QSpinBox(chat);
    m_chatPort->setObjectName(QStringLiteral("cxSpinEditPort"));
    m_chatPort->setRange(-1, 65535);
    m_chatPort->setMaximumWidth(110);
    // No port stored yet: the default one.
    m_chatPortBeimOeffnen = Vars && Vars->ChatPort > 0 ? Vars->ChatPort : 4524;
    m_chatPort->setValue(m_chatPortBeimOeffnen);
    cl->addRow(QStringLiteral("Port für Chat im Netzwerk:"), m_chatPort);
    m_seiten->addWidget(chat);

    // ---- "Quicktext" ----
    auto* quick = new QWidget(m_seiten);
    auto* ql = new QVBoxLayout(quick);
    auto* gruppen = new QHBoxLayout;
    const char* gruppenNamen[] = {"Für E-Mail ", "Für Anrufe", "Für Vorgänge/Aufg."};
    for (int g = 0; g < 3; ++g) {
        auto* r = new QRadioButton(QString::fromUtf8(gruppenNamen[g]), quick);
        r->setObjectName(QStringLiteral("cxRadioButtonGruppe%1").arg(g));
        r->setChecked(g == 0);
        connect(r, &QRadioButton::toggled, this, [this, g](bool an) {
            if (an)
                quickTextGruppe(g);
        });
        gruppen->addWidget(r);
    }
    gruppen->addStretch();
    ql->addLayout(gruppen);
    auto* qmitte = new QHBoxLayout;
    m_quickTitel = new QListWidget(quick);
    m_quickTitel->setObjectName(QStringLiteral("cxListBoxQuickText"));
    m_quickTitel->setMaximumWidth(160);
    qmitte->addWidget(m_quickTitel);
    m_quickEingabe = new QWidget(quick);
    auto* qe = new QFormLayout(m_quickEingabe);
    m_quickTitelFeld = new QLineEdit(m_quickEingabe);
    m_quickTitelFeld->setObjectName(QStringLiteral("cxTextEditTitel"));
    m_quickText = new QPlainTextEdit(m_quickEingabe);
    m_quickText->setObjectName(QStringLiteral("cxMemoText"));
    qe->addRow(QStringLiteral("Titel:"), m_quickTitelFeld);
    qe->addRow(QStringLiteral("Text:"), m_quickText);
    qmitte->addWidget(m_quickEingabe, 1);
    ql->addLayout(qmitte, 1);
    auto* qk = new QHBoxLayout;
    const auto qknopf = [&](const char* name, const QString& text, void (TcrmEinstellungenForm::*slot)()) {
        auto* k = new QPushButton(text, quick);
        k->setObjectName(QString::fromLatin1(name));
        connect(k, &QPushButton::clicked, this, slot);
        qk->addWidget(k);
    };
    qknopf("cxButtonHinzufuegen", QStringLiteral("Hinzufügen"), &TcrmEinstellungenForm::quickTextHinzufuegen);
    qknopf("cxButtonSpeichern", QStringLiteral("Speichern"), &TcrmEinstellungenForm::quickTextSpeichern);
    qknopf("cxButtonEntfernen", QStringLiteral("Entfernen"), &TcrmEinstellungenForm::quickTextEntfernen);
    for (const auto& [name, text, marke] : {std::tuple{"cxButtonDatum", "Datum", "«Datum» "}, std::tuple{"cxButtonZeit", "Zeit", "«Zeit» "}}) {
        auto* k = new QPushButton(QString::fromLatin1(text), quick);
        k->setObjectName(QString::fromLatin1(name));
        connect(k, &QPushButton::clicked, this, [this, m = QString::fromUtf8(marke)] {
            if (m_quickTitel->count() == 0) {
                MsgDlg(QStringLiteral("Bitte zuerst einen Quicktext hinzufügen (Schalter \"Hinzufügen\")."), MsgKind::Information);
                return;
            }
            m_quickText->insertPlainText(m);
        });
        qk->addWidget(k);
    }
    qk->addStretch();
    ql->addLayout(qk);
    m_seiten->addWidget(quick);

    // ---- "Kalender und Adressbuch": the staff member's CalDAV calendar and CardDAV address book ----
    auto* dav = new QWidget(m_seiten);
    auto* dl = new QFormLayout(dav);
    const KalenderKonto konto = KalenderKonto::laden(IniFile(TVars::DomvIniFileName()), Vars ? Vars->AktMitarbeiterID : 0);
    const auto feld = [dav](const char* name, const QString& wert) {
        auto* e = new QLineEdit(wert, dav);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(380);
        return e;
    };
    m_kalenderUrl = feld("edKalenderUrl", konto.kalender);
    m_kalenderUrl->setPlaceholderText(QStringLiteral("https://server/…/kalender/"));
    m_adressbuchUrl = feld("edAdressbuchUrl", konto.adressbuch);
    m_adressbuchUrl->setPlaceholderText(QStringLiteral("https://server/…/adressbuch/"));
    m_davBenutzer = feld("edKalenderBenutzer", konto.benutzer);
    m_davKennwort = feld("edKalenderKennwort", QString());
    m_davKennwort->setEchoMode(QLineEdit::Password);
    m_davKennwortGespeichert = konto.kennwortGeschuetzt;
    if (!konto.kennwortGeschuetzt.isEmpty())
        m_davKennwort->setPlaceholderText(QStringLiteral("(gespeichert)"));
    dl->addRow(QStringLiteral("Kalender (CalDAV-Adresse):"), m_kalenderUrl);
    dl->addRow(QStringLiteral("Adressbuch (CardDAV-Adresse):"), m_adressbuchUrl);
    dl->addRow(QStringLiteral("Benutzername:"), m_davBenutzer);
    dl->addRow(QStringLiteral("Kennwort:"), m_davKennwort);
    m_seiten->addWidget(dav);
    m_gruppen[0] = Vars->QuickTexteEMail;
    m_gruppen[1] = Vars->QuickTexteAnruf;
    m_gruppen[2] = Vars->QuickTexteVorgang;
    connect(m_quickTitel, &QListWidget::currentRowChanged, this, [this](int r) {
        const QString e = r >= 0 && r < m_gruppen[m_gruppe].size() ? m_gruppen[m_gruppe][r] : QString();
        m_quickTitelFeld->setText(CrmEinstellungenRegeln::quickTextTitel(e));
        m_quickText->setPlainText(CrmEinstellungenRegeln::quickTextText(e));
    });
    quickTextGruppe(0);

    tonAbspielen = [this](const QString& datei) {
        const bool gespielt = tonSpielen(this, datei, [this, datei] {
            m_erinnerungsTon->setChecked(false);
            MsgDlg(QDir::toNativeSeparators(datei) + QStringLiteral(" kann nicht gespielt werden."), MsgKind::Information);
        });
        if (!gespielt)
            QApplication::beep();
        return true;
    };
    mailTonAbspielen = [] { QApplication::beep(); };

    nameEingeben = [this](const QString& vorgabe, QString& name) {
        bool ok = false;
        name = QInputDialog::getText(this, QStringLiteral("Bezeichnung der Kategorie"), QStringLiteral("Bezeichnung: "), QLineEdit::Normal, vorgabe, &ok);
        return ok;
    };
    connect(m_bereich, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i)
            seiteZeigen(m_bereich->indexOfTopLevelItem(i));
    });
    seiteZeigen(Allgemeines);
    beispieleSetzen();
}

TcrmEinstellungenForm::~TcrmEinstellungenForm() = default;

void TcrmEinstellungenForm::seiteZeigen(int seite)
{
    m_seiten->setCurrentIndex(seite);
    QTreeWidgetItem* i = m_bereich->topLevelItem(seite);
    if (m_bereich->currentItem() != i)
        m_bereich->setCurrentItem(i);
    m_ueberschrift->setText(QStringLiteral("Einstellungen -> ") + i->text(0) + u':');
}

void TcrmEinstellungenForm::bereichAusblenden()
{
    m_bereichLabel->hide();
    m_bereich->hide();
}

int TcrmEinstellungenForm::tageWert(int n) const
{
    return m_tage[n]->currentData().toInt();
}

void TcrmEinstellungenForm::beispieleSetzen()
{
    const QLocale de;
    const char* zeiten[] = {" 16:30", " 10:30", " 15:00"};
    for (int n = 0; n < 3; ++n) {
        if (!m_tage[n] || !m_beispiel[n])
            return;
        m_beispiel[n]->setText(de.toString(QDate::currentDate().addDays(tageWert(n)), QLocale::ShortFormat) + QString::fromLatin1(zeiten[n]));
        QPalette p = m_beispiel[n]->palette();
        p.setColor(QPalette::WindowText, CrmVars::FarbeAusBgr(m_farben[n]));
        m_beispiel[n]->setPalette(p);
        m_farbe[n]->setStyleSheet(QStringLiteral("background-color: %1").arg(CrmVars::FarbeAusBgr(m_farben[n]).name()));
    }
}

void TcrmEinstellungenForm::setObjSort(int wert)
{
    m_objSort->setCurrentIndex(wert >= 0 && wert <= 3 ? wert : 0);
}

int TcrmEinstellungenForm::objSort() const
{
    return m_objSort->currentIndex();
}

void TcrmEinstellungenForm::erinnerungsTonSpielen()
{
    const QString datei = CrmEinstellungenRegeln::erinnerungsTonDatei(Vars ? Vars->DatenPfad : QString(), m_tonWahl->currentData().toInt());
    if (!QFileInfo::exists(datei)) {
        MsgDlg(QDir::toNativeSeparators(datei) + QStringLiteral(" wurde verschoben oder entfernt. Sound kann nicht gespielt werden."),
               MsgKind::Information);
        return;
    }
    if (tonAbspielen && !tonAbspielen(datei)) {
        m_erinnerungsTon->setChecked(false);
        MsgDlg(QDir::toNativeSeparators(datei) + QStringLiteral(" kann nicht gespielt werden."), MsgKind::Information);
    }
}

void TcrmEinstellungenForm::verlaufLoeschen()
{
    const QString datei = TcrmChatForm::verlaufDatei();
    if (QFileInfo::exists(datei) && !QFile::remove(datei)) {
        MsgDlg(QDir::toNativeSeparators(datei) + QStringLiteral(" kann nicht gelöscht werden."), MsgKind::Warning);
        return;
    }
    // A running chat would write its messages back at exit.
    if (TcrmChatForm* chat = TcrmChatForm::fenster().data())
        chat->VerlaufLeeren();
    MsgDlg(QStringLiteral("Verlauf wurde gelöscht."), MsgKind::Information);
}

void TcrmEinstellungenForm::farbeWaehlen(int n)
{
    const QColor c = QColorDialog::getColor(CrmVars::FarbeAusBgr(m_farben[n]), this);
    if (!c.isValid())
        return;
    m_farben[n] = bgrAusFarbe(c);
    beispieleSetzen();
}

void TcrmEinstellungenForm::grundeinstellungen()
{
    m_tage[0]->setCurrentIndex(m_tage[0]->findData(-3));
    m_tage[1]->setCurrentIndex(m_tage[1]->findData(0));
    m_tage[2]->setCurrentIndex(m_tage[2]->findData(5));
    m_farben[0] = 0x0000FF;
    m_farben[1] = 0x3A99FF;
    m_farben[2] = 0x66AD3A;
    beispieleSetzen();
    MsgDlg(QStringLiteral("Grundeinstellungen (Farben und Tage) wurden gesetzt."), MsgKind::Information);
}

void TcrmEinstellungenForm::zurueck()
{
    CrmVars& v = crmVars();
    v.FarbeRot = m_farben[0];
    v.FarbeGelb = m_farben[1];
    v.FarbeGruen = m_farben[2];
    v.TageRot = tageWert(0);
    v.TageGelb = tageWert(1);
    v.TageGruen = tageWert(2);
    v.AmpelDatenSetzen(QDate::currentDate());
    // The order is the CRM window's: it takes it after the dialog and writes it at its close.
    if (!TcrmFormMain::instanz())
        IniFile(TVars::DomvIniFileName()).writeInteger(kCrm, QStringLiteral("iObjSort"), objSort());
    const QString meldung = CrmEinstellungenRegeln::ampelPruefen(v.TageRot, v.TageGelb, v.TageGruen);
    if (!meldung.isEmpty()) {
        seiteZeigen(Allgemeines);
        MsgDlg(meldung, MsgKind::Information);
        return;
    }
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kCrm, QStringLiteral("FARBEGRUEN"), v.FarbeGruen);
    ini.writeInteger(kCrm, QStringLiteral("FARBEGELB"), v.FarbeGelb);
    ini.writeInteger(kCrm, QStringLiteral("FARBEROT"), v.FarbeRot);
    ini.writeInteger(kCrm, QStringLiteral("TAGEROT"), v.TageRot);
    ini.writeInteger(kCrm, QStringLiteral("TAGEGELB"), v.TageGelb);
    ini.writeInteger(kCrm, QStringLiteral("TAGEGRUEN"), v.TageGruen);
    m_zurueck = true;
    accept();
}

bool TcrmEinstellungenForm::kategorieGeklickt(int id)
{
    QListWidgetItem* item = nullptr;
    for (int r = 0; r < m_kategorien->count(); ++r)
        if (m_kategorien->item(r)->data(Qt::UserRole).toInt() == id)
            item = m_kategorien->item(r);
    if (!item)
        return false;
    const auto setzen = [this, item](Qt::CheckState s) {
        m_fuellen = true;
        item->setCheckState(s);
        m_fuellen = false;
    };
    if (id == 0) {
        setzen(Qt::Checked);
        MsgDlg(QStringLiteral("\"Keine\" kann nicht geändert werden."), MsgKind::Information);
        return false;
    }
    if (item->checkState() == Qt::Unchecked) {
        const QString belegt = CrmEinstellungenRegeln::kategorieVerwendung(m_db, id);
        if (!belegt.isEmpty()) {
            setzen(Qt::Checked);
            MsgDlg(belegt, MsgKind::Information);
            return false;
        }
    } else if (item->text().isEmpty()) {
        QString name;
        if (!nameEingeben(QString(), name) || name.trimmed().isEmpty()) {
            setzen(Qt::Unchecked);
            MsgDlg(QStringLiteral("Eine ausgewählte Kategorie muss eine Bezeichnung haben."), MsgKind::Information);
            return false;
        }
        m_fuellen = true;
        item->setText(name.trimmed());
        m_fuellen = false;
    }
    m_speichernKategorien = true;
    KategorienGeaendert = true;
    return true;
}

void TcrmEinstellungenForm::umbenennen()
{
    QListWidgetItem* item = m_kategorien->currentItem();
    if (!item) {
        MsgDlg(QStringLiteral("Wählen Sie zuerst die Kategorie aus, die Sie umbenennen möchten."), MsgKind::Information);
        return;
    }
    if (item->data(Qt::UserRole).toInt() == 0) {
        MsgDlg(QStringLiteral("\"Keine\" kann nicht geändert werden."), MsgKind::Information);
        return;
    }
    QString name;
    if (!nameEingeben(item->text(), name))
        return;
    name = name.trimmed();
    if (name.isEmpty() && item->checkState() == Qt::Checked) {
        MsgDlg(QStringLiteral("Die Kategorie muss eine Bezeichnung haben."), MsgKind::Information);
        return;
    }
    m_fuellen = true;
    item->setText(name);
    item->setCheckState(Qt::Checked);
    m_fuellen = false;
    m_speichernKategorien = true;
    KategorienGeaendert = true;
}

void TcrmEinstellungenForm::quickTextGruppe(int gruppe)
{
    m_gruppe = gruppe;
    const QSignalBlocker block(m_quickTitel);
    m_quickTitel->clear();
    for (const QString& e : m_gruppen[gruppe])
        m_quickTitel->addItem(CrmEinstellungenRegeln::quickTextTitel(e));
    m_quickTitelFeld->clear();
    m_quickText->clear();
    m_quickEingabe->setVisible(m_quickTitel->count() > 0);
}

void TcrmEinstellungenForm::quickTextSeite(int gruppe)
{
    seiteZeigen(Quicktext);
    if (auto* r = findChild<QRadioButton*>(QStringLiteral("cxRadioButtonGruppe%1").arg(gruppe)))
        r->setChecked(true);
    quickTextGruppe(gruppe);
}

int TcrmEinstellungenForm::seite() const
{
    return m_seiten->currentIndex();
}

void TcrmEinstellungenForm::quickTextHinzufuegen()
{
    if (m_gruppen[m_gruppe].size() >= CrmEinstellungenRegeln::kMaxTexte) {
        MsgDlg(CrmEinstellungenRegeln::kMsgMaxTexte, MsgKind::Information);
        return;
    }
    m_gruppen[m_gruppe] << QStringLiteral(" ");
    m_quickTitel->addItem(QString());
    m_quickTitel->setCurrentRow(m_quickTitel->count() - 1);
    m_quickTitelFeld->clear();
    m_quickText->clear();
    m_quickEingabe->setVisible(true);
    m_quickTitelFeld->setFocus();
    QuickTextGeaendert = true;
}

void TcrmEinstellungenForm::quickTextSpeichern()
{
    const QString meldung = CrmEinstellungenRegeln::quickTextPruefen(m_quickTitelFeld->text(), m_quickText->toPlainText());
    if (!meldung.isEmpty()) {
        MsgDlg(meldung, MsgKind::Information);
        return;
    }
    int r = m_quickTitel->currentRow();
    if (m_quickTitel->count() == 0 || r < 0) {
        m_gruppen[m_gruppe] << QString();
        m_quickTitel->addItem(QString());
        r = m_quickTitel->count() - 1;
        m_quickTitel->setCurrentRow(r);
    }
    m_gruppen[m_gruppe][r] = CrmEinstellungenRegeln::quickTextEintrag(m_quickTitelFeld->text(), m_quickText->toPlainText());
    m_quickTitel->item(r)->setText(m_quickTitelFeld->text().trimmed());
    QuickTextGeaendert = true;
}

void TcrmEinstellungenForm::quickTextEntfernen()
{
    const int r = m_quickTitel->currentRow();
    if (r < 0 || r >= m_gruppen[m_gruppe].size())
        return;
    m_gruppen[m_gruppe].removeAt(r);
    delete m_quickTitel->takeItem(r);
    m_quickTitel->setCurrentRow(r > 0 ? r - 1 : -1);
    if (r == 0) {
        m_quickTitelFeld->clear();
        m_quickText->clear();
    }
    m_quickEingabe->setVisible(m_quickTitel->count() > 0);
    QuickTextGeaendert = true;
}

void TcrmEinstellungenForm::done(int r)
{
    const QString minuten = CrmEinstellungenRegeln::minutenPruefen(m_automatisch->isChecked(), m_minuten->value());
    if (!minuten.isEmpty()) {
        seiteZeigen(EMail);
        MsgDlg(minuten, MsgKind::Information);
        return;
    }
    if (const QString port = CrmEinstellungenRegeln::portPruefen(m_chatPort->value()); !port.isEmpty()) {
        seiteZeigen(Chat);
        MsgDlg(port, MsgKind::Information);
        return;
    }
    if (Vars)
        Vars->ChatPort = m_chatPort->value();
    if (m_chatPort->value() != m_chatPortBeimOeffnen) {
        MsgDlg(QStringLiteral("Sie haben den Port zur Kommunikation im Netzwerk (Chat) geändert. Die Änderung wird erst wirksam, wenn Sie "
                              "Domvira neu starten."),
               MsgKind::Information);
        m_chatPortBeimOeffnen = m_chatPort->value();
    }
    if (m_speichernKategorien) {
        UnitOfWork uow(m_db);
        for (int row = 0; row < m_kategorien->count(); ++row) {
            const QListWidgetItem* i = m_kategorien->item(row);
            const int id = i->data(Qt::UserRole).toInt();
            if (id < 1 || id > 25)
                continue;
            m_db.execute(QStringLiteral("update KATEGORIE_CRM set BEZEICHNUNG = :B where ID = :ID"),
                         {{QStringLiteral("B"), i->checkState() == Qt::Checked ? i->text().left(60) : QString()}, {QStringLiteral("ID"), id}});
        }
        uow.commit();
        // The lists reloaded; the staff filter in force stays.
        CrmVars& v = crmVars();
        const int filter = v.CRMFilterMitarbeiterID;
        v.LoadCRMListen(m_db, v.AktMitarbeiterID);
        v.CRMFilterMitarbeiterID = filter;
        m_speichernKategorien = false;
    }
    if (QuickTextGeaendert) {
        // Texts added and never saved are dropped.
        for (QStringList& g : m_gruppen)
            g.removeAll(QStringLiteral(" "));
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("update MITARBEITER set QUICKTEXT = :Q where ID = :ID"),
                     {{QStringLiteral("Q"), CrmEinstellungenRegeln::quickTextZeilen(m_gruppen[0], m_gruppen[1], m_gruppen[2]).join(QStringLiteral("\r\n"))},
                      {QStringLiteral("ID"), Vars->AktMitarbeiterID}});
        uow.commit();
        Vars->QuickTexteEMail = m_gruppen[0];
        Vars->QuickTexteAnruf = m_gruppen[1];
        Vars->QuickTexteVorgang = m_gruppen[2];
        QuickTextGeaendert = false;
    }
    IniFile ini(TVars::DomvIniFileName());
    KalenderKonto konto;
    konto.kalender = m_kalenderUrl->text();
    konto.adressbuch = m_adressbuchUrl->text();
    konto.benutzer = m_davBenutzer->text();
    konto.kennwortGeschuetzt = m_davKennwortGespeichert;
    // An empty field keeps the stored password.
    if (!m_davKennwort->text().isEmpty())
        konto.setKennwort(m_davKennwort->text());
    if (Vars)
        konto.speichern(ini, Vars->AktMitarbeiterID);
    ini.writeBool(kCrm, QStringLiteral("EMAILHOLENBEIMSTART"), m_beimStart->isChecked());
    ini.writeBool(kCrm, QStringLiteral("EMAILAUTOABFRAGEN"), m_automatisch->isChecked());
    ini.writeInteger(kCrm, QStringLiteral("EMAILAUTOMINUTEN"), m_minuten->value());
    ini.writeString(kCrm, QStringLiteral("EMAILFONT"), m_schrift->currentText());
    ini.writeBool(kCrm, QStringLiteral("EMAILAUTOSIGNATUR"), m_signatur->isChecked());
    ini.writeBool(kCrm, QStringLiteral("EMAILSOUND"), m_mailTon->isChecked());
    ini.writeBool(kCrm, QStringLiteral("EMAILREPLYAUTOTEXT"), m_antwortText->isChecked());
    ini.writeBool(kCrm, QStringLiteral("CHATSOUND"), m_chatTon->isChecked());
    ini.writeInteger(kCrm, QStringLiteral("ERINNERUNGSOUND"), m_erinnerungsTon->isChecked() ? m_tonWahl->currentData().toInt() : -1);
    ini.writeInteger(kCrm, QStringLiteral("CHATTAGE"), m_chatTage->currentIndex());
    ini.writeBool(kCrm, QStringLiteral("CHATENTER"), m_chatEnter->isChecked());
    CrmVars& v = crmVars();
    if (!m_schrift->currentText().isEmpty())
        v.EMailFont = m_schrift->currentText();
    v.EMailAutoSignatur = m_signatur->isChecked();
    v.EMailReplyAutoText = m_antwortText->isChecked();
    QDialog::done(m_zurueck ? QDialog::Accepted : r);
}

namespace {
bool holenLaeuft(TFrameMail* seite)
{
    return (seite && seite->HolenLaeuft) || (hauptfensterDienste().crmMailHolenLaeuft.installiert() && hauptfensterDienste().crmMailHolenLaeuft());
}

void direktReorganisieren()
{
    const MailReorganisation::Ergebnis e = MailReorganisation::ReorganisiereOrdner(EMailPfad, Vars ? Vars->AktMitarbeiterID : 0);
    if (!e.fehler.isEmpty())
        MsgDlg(QStringLiteral("Folgende Index-Dateien konnten nicht gespeichert werden:\n\n") + e.fehler.join(u'\n'), MsgKind::Warning);
    MsgDlg(QStringLiteral("E-Mail Ordner wurden reorganisiert."), MsgKind::Information);
}
}

void TcrmEinstellungenForm::mailsArchivieren()
{
    TFrameMail* seite = TFrameMail::instanz();
    if (holenLaeuft(seite)) {
        MsgDlg(QStringLiteral("Die Archivierung kann nicht gestartet werden, weil gerade Nachrichten vom E-Mail Server geholt werden."),
               MsgKind::Information);
        return;
    }
    if (seite) {
        seite->ArchiviereMails();
        return;
    }
    // Without the e-mail page no index is loaded: the store is worked on directly.
    if (TcrmEMailArchivForm::ArchiviereMails(EMailPfad, this))
        direktReorganisieren();
}

void TcrmEinstellungenForm::indexReorganisieren()
{
    TFrameMail* seite = TFrameMail::instanz();
    if (holenLaeuft(seite)) {
        MsgDlg(QStringLiteral("Die Index-Reorganisation kann nicht gestartet werden, weil gerade Nachrichten vom E-Mail Server geholt werden."),
               MsgKind::Information);
        return;
    }
    if (seite) {
        seite->ReorganisiereOrdner();
        return;
    }
    // Without the e-mail page no index is loaded: the store is rebuilt directly.
    direktReorganisieren();
}

}
