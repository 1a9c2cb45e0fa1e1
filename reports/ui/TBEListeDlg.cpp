#include "reports/ui/TBEListeDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "masterdata/ui/Fensterteile.h"
#include "reports/Personendruck.h"
#include "reports/Seriendruckauswahl.h"
#include "reports/ui/ZweiListenAuswahl.h"
#include "shell/ui/TZeitraumDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace S = Seriendruckauswahl;

namespace {
const QString kSektion = QStringLiteral("EinnahmSort");
}

TBEListeDlg::TBEListeDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("BEListeDlg"));
    setWindowTitle(QStringLiteral("Seriendruck"));
    Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 291, QStringLiteral(" &Hilfe"));
    m_ok = leiste.ok;
    m_ok->setText(QStringLiteral("&Drucken"));
    m_abbruch = leiste.abbruch;
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this, [this] {
        if (m_ok->isVisible() && m_ok->isEnabled())
            m_ok->click();
    });

    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(280);
    m_einHaus = new QRadioButton(QStringLiteral("&Haus "), this);
    m_einHaus->setObjectName(QStringLiteral("EinHausRButton"));
    m_alleHaeuser = new QRadioButton(QStringLiteral("A&lle Häuser"), this);
    m_alleHaeuser->setObjectName(QStringLiteral("AlleHausRadioButton"));
    m_einHaus->setChecked(true);
    m_hausWahl = new QToolButton(this);
    m_hausWahl->setObjectName(QStringLiteral("HausAuswBtn"));
    m_hausWahl->setText(QStringLiteral("…"));
    m_hausWahl->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    m_hausWahl->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_sort = new QComboBox(this);
    m_sort->setObjectName(QStringLiteral("SortBECBox"));
    m_sortLabel = new QLabel(QStringLiteral("&Sortiere:"), this);
    m_sortLabel->setObjectName(QStringLiteral("SortLabel"));
    m_sortLabel->setBuddy(m_sort);
    m_auswahl = new QComboBox(this);
    m_auswahl->setObjectName(QStringLiteral("AuswCBox"));
    m_auswahlLabel = new QLabel(QStringLiteral("A&uswahl:"), this);
    m_auswahlLabel->setObjectName(QStringLiteral("AuswLabel"));
    m_auswahlLabel->setBuddy(m_auswahl);
    m_zeitraum = new QLabel(this);
    m_zeitraum->setObjectName(QStringLiteral("lblZeitraum"));
    m_zeitraum->hide();
    m_nachweis = new QCheckBox(QStringLiteral("Nachweis erzeugen"), this);
    m_nachweis->setObjectName(QStringLiteral("cbNachweis"));
    m_nachweis->hide();
    m_mitBewohner = new QCheckBox(QStringLiteral("mit Bewohner"), this);
    m_mitBewohner->setObjectName(QStringLiteral("cbMitBewohner"));
    m_mitBewohner->hide();
    m_listen = new ZweiListenAuswahl(QStringLiteral("Diese Einträge nicht drucken:"), QStringLiteral("Diese Einträge drucken:"), this);
    m_listen->setObjectName(QStringLiteral("BEListe"));

    auto* oben = new QGridLayout;
    oben->addWidget(m_einHaus, 0, 0);
    oben->addWidget(m_haus, 0, 1);
    oben->addWidget(m_hausWahl, 0, 2);
    oben->addWidget(m_alleHaeuser, 1, 0);
    oben->addWidget(m_sortLabel, 0, 3);
    oben->addWidget(m_sort, 0, 4);
    oben->addWidget(m_auswahlLabel, 1, 3);
    oben->addWidget(m_auswahl, 1, 4);
    oben->addWidget(m_zeitraum, 2, 0, 1, 3);
    oben->addWidget(m_mitBewohner, 2, 3);
    oben->addWidget(m_nachweis, 2, 4);
    oben->setColumnStretch(5, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addLayout(oben);
    lay->addWidget(m_listen, 1);
    setFixedSize(740, 480);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_erstesMal)
            hausGeaendert();
    });
    connect(m_einHaus, &QRadioButton::toggled, this, [this](bool an) {
        if (an && !m_erstesMal)
            hausGeaendert();
    });
    connect(m_alleHaeuser, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            alleHaeuserGewaehlt();
    });
    connect(m_auswahl, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_erstesMal)
            listenBauen();
    });
    connect(m_hausWahl, &QToolButton::clicked, this, [this] {
        if (TVars::HausComboSelect(m_haus) && !m_erstesMal)
            hausGeaendert();
    });
    TVars::ApplyVistaLook(this);
}

TBEListeDlg::~TBEListeDlg() = default;

void TBEListeDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The lists are built when the dialog first shows and on the user's changes;
    // coming back from a message box keeps the user's moves.
    if (m_erstesMal)
        aktivieren();
}

void TBEListeDlg::aktivieren()
{
    for (bool& b : m_berechnet)
        b = false;
    {
        const QSignalBlocker b(m_auswahl);
        m_auswahl->clear();
        m_auswahl->addItems(S::auswahlTexte(Modus));
        m_auswahl->setCurrentIndex(S::startAuswahl(Modus));
    }
    const bool nurRechts = S::nurRechts(Modus);
    m_listen->setNurRechts(nurRechts);
    setWindowTitle(Titel == QLatin1String("Versammlungsteilnehmer") ? Titel : QStringLiteral("Seriendruck ") + Titel);
    if (!HausFest)
        HausNr = m_alleHaeuser->isChecked() ? -1 : (Vars ? Vars->AktONR : 0);
    {
        const QSignalBlocker b(m_haus);
        m_haus->clear();
        if (DM_2) {
            EntryList l;
            int haus = HausNr;
            DM_2->FillHausList(l, haus, -1);
            int index = -1;
            for (size_t i = 0; i < l.size(); ++i) {
                m_haus->addItem(l[i].Text, l[i].Key);
                if (l[i].Key == HausNr)
                    index = int(i);
            }
            m_haus->setCurrentIndex(index);
        }
    }
    sortierungEinrichten(true);
    listenBauen();
    const QString name = S::listenName(Modus);
    if (!name.isEmpty())
        setWindowTitle(name);
    if (Modus == 4 || Modus == 14)
        m_zeitraum->show();
    mitBewohnerZeigen();
    (m_haus->isVisible() ? static_cast<QWidget*>(m_haus) : static_cast<QWidget*>(m_auswahl))->setFocus();
    m_erstesMal = false;
}

void TBEListeDlg::sortierungEinrichten(bool erstesMal)
{
    const QSignalBlocker b1(m_sort), b2(m_auswahl), b3(m_einHaus), b4(m_alleHaeuser);
    int sort = 0;
    if (erstesMal) {
        const IniFile ini(TVars::DomvIniFileName());
        if (!m_auswahl->isHidden())
            m_auswahl->setCurrentIndex(std::clamp(ini.readInteger(kSektion, QStringLiteral("Auswahl"), 0), 0, m_auswahl->count() - 1));
        if (!m_alleHaeuser->isHidden()) {
            const bool einHaus = ini.readBool(kSektion, QStringLiteral("Haus"), true);
            (einHaus ? m_einHaus : m_alleHaeuser)->setChecked(true);
            sort = ini.readInteger(kSektion, QStringLiteral("Sort"), 0);
        } else {
            m_einHaus->setChecked(true);
            sort = 1;
        }
        if (m_alleHaeuser->isChecked() && !HausFest)
            HausNr = -1;
    }
    m_sort->clear();
    m_sort->addItems(S::sortierungen(m_alleHaeuser->isChecked(), erstesMal));
    m_sort->setCurrentIndex(std::clamp(sort, 0, m_sort->count() - 1));
}

void TBEListeDlg::MahnstufeBerechnen(int stufe)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        S::mahnstufeBerechnen(m_db, stufe, HausNr, Vars ? Vars->MahnTage1 : 0);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ++Mahnlaeufe;
}

void TBEListeDlg::listenBauen()
{
    m_listen->setListen({}, {});
    m_zeitraum->clear();
    const QString auswahl = m_auswahl->currentText();
    if (auswahl == QLatin1String("Wohnhaft im Zeitraum")) {
        TZeitraumDlg dlg(this);
        dlg.setHaus(HausNr);
        if (dlg.exec() == QDialog::Accepted) {
            ZeitraumVon = QDate::fromString(dlg.von(), QStringLiteral("dd.MM.yyyy"));
            ZeitraumBis = QDate::fromString(dlg.bis(), QStringLiteral("dd.MM.yyyy"));
        }
        m_zeitraum->setText(dlg.zeitraum() == 8 ? QStringLiteral("Zeitraum: Alle Anzeigen")
                                                : QStringLiteral("Zeitraum: ") + dlg.zeitraumText() + QStringLiteral(" von ") + dlg.von()
                                    + QStringLiteral(" bis ") + dlg.bis());
    }
    if (const int stufe = S::mahnstufe(auswahl); stufe > 0 && !m_berechnet[stufe]) {
        MahnstufeBerechnen(stufe);
        m_berechnet[stufe] = true;
    }
    const S::Zeitraeume z{PeriodeVon, PeriodeBis, ZeitraumVon, ZeitraumBis};
    const std::vector<S::Konto> k = S::konten(m_db, Eigentuemer, HausNr, std::max(0, m_sort->currentIndex()));
    const S::Listen l = S::listen(k, auswahl, Eigentuemer, Modus, z);
    m_listen->setListen(l.links, l.rechts);
}

void TBEListeDlg::mitBewohnerZeigen()
{
    const bool zeigen = Modus == 14 && HausNr != -1 && TVars::GetObjektArt(HausNr, m_db) == 2;
    m_mitBewohner->setVisible(zeigen);
    if (!zeigen)
        m_mitBewohner->setChecked(false);
}

void TBEListeDlg::hausGeaendert()
{
    if (m_alleHaeuser->isChecked()) {
        // Choosing a house leaves "all houses": the sort entries follow.
        const QSignalBlocker b(m_einHaus);
        m_einHaus->setChecked(true);
        sortierungEinrichten(false);
    }
    bool ok = false;
    const int onr = m_haus->currentText().left(3).toInt(&ok);
    if (ok)
        HausNr = onr;
    else if (m_haus->currentData().isValid())
        HausNr = m_haus->currentData().toInt();
    mitBewohnerZeigen();
    listenBauen();
}

void TBEListeDlg::alleHaeuserGewaehlt()
{
    for (bool& b : m_berechnet)
        b = false;
    m_mitBewohner->setChecked(false);
    m_mitBewohner->hide();
    if (m_erstesMal)
        return;
    HausNr = -1;
    sortierungEinrichten(false);
    listenBauen();
}

void TBEListeDlg::OKBtnClick()
{
    const QStringList rechts = m_listen->rechts();
    if (rechts.isEmpty()) {
        MsgDlg(QStringLiteral("Die Druckliste ist leer. Ausdruck nicht möglich."), MsgKind::Information);
        return;
    }
    AuswahlListe = Personendruck::druckSchluessel(rechts);
    accept();
}

void TBEListeDlg::done(int r)
{
    // The choices are kept whatever the result.
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kSektion, QStringLiteral("Auswahl"), std::max(0, m_auswahl->currentIndex()));
    ini.writeBool(kSektion, QStringLiteral("Haus"), m_einHaus->isChecked());
    ini.writeInteger(kSektion, QStringLiteral("Sort"), std::max(0, m_sort->currentIndex()));
    QDialog::done(r);
}

}
