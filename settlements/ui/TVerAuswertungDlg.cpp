/*
 * Collects the ballot answers of one meeting participant by participant and stores them together.
 * The constructor brings the ballot rows in line, fills the participant list and shows the first
 * entry. Choosing a participant loads the answers once into m_antworten and rebuilds a panel of
 * four check boxes for each answer; clicks change that cache and not the database. BitBtn1Click
 * writes the cached answers in one unit of work, while reject leaves them unwritten.
 */
#include "settlements/ui/TVerAuswertungDlg.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace domv {

// House and meeting number are copied from the shared current meeting here, so the dialog keeps to
// its meeting even if the shared one changes later.
TVerAuswertungDlg::TVerAuswertungDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_onr(AktuelleVersammlung::instanz().onr)
    , m_vernr(AktuelleVersammlung::instanz().vernr)
{
    setObjectName(QStringLiteral("VerAuswertungDlg"));
    setWindowTitle(QStringLiteral("Auswertung der Stimmzettel"));
    auto* bar = new QHBoxLayout;
    QPushButton* speichern =
        Fensterteile::barButton(bar, this, QStringLiteral("BitBtn1"), QStringLiteral("&Ergebnis speichern"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();

    m_kopf = new QLabel(AktuelleVersammlung::instanz().titelzeile, this);
    m_kopf->setObjectName(QStringLiteral("KopfLabel"));
    QFont f = m_kopf->font();
    f.setBold(true);
    m_kopf->setFont(f);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBox1"));
    m_liste->setMaximumWidth(260);
    m_entscheidung = new QLabel(this);
    m_entscheidung->setObjectName(QStringLiteral("EntscheidungLabel"));
    m_flaeche = new QScrollArea(this);
    m_flaeche->setObjectName(QStringLiteral("PanelGrid"));
    m_flaeche->setWidgetResizable(true);
    m_panels = new QWidget(m_flaeche);
    m_panels->setAutoFillBackground(true);
    m_panelLayout = new QVBoxLayout(m_panels);
    // The stretch stays the last layout item and pushes the panels to the top; panelsZeigen
    // inserts in front of it.
    m_panelLayout->addStretch();
    m_flaeche->setWidget(m_panels);

    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Liste der Eigentümer:"), this));
    links->addWidget(m_liste, 1);
    auto* rechts = new QVBoxLayout;
    auto* titel = new QHBoxLayout;
    titel->addWidget(new QLabel(QStringLiteral("Entscheidung laut Stimmzettel:"), this));
    titel->addWidget(m_entscheidung, 1);
    rechts->addLayout(titel);
    rechts->addWidget(m_flaeche, 1);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addLayout(rechts, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_kopf);
    lay->addLayout(mitte, 1);
    lay->addWidget(new QLabel(QStringLiteral(" Auswertungsergebnisse eingeben"), this));
    // The minimum size gives way on small screens: 640 by 480 available yields 600 by 420 instead
    // of 702 by 584. Without a primary screen the full minimum applies.
    const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(702, schirm.width() - 40), std::min(584, schirm.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TVerAuswertungDlg"), this);

    connect(speichern, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtn1Click(); }));
    connect(abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, Fensterteile::geschuetzt(this, [this] { ListBox1Click(); }));

    // Must run before any answers are read; the ListBox1Click below already loads the first
    // participant's.
    Versammlungen::stimmzettelAbgleichen(m_db, m_onr, m_vernr);
    {
        // Keeps currentRowChanged from reaching ListBox1Click on a half-filled list. The inner
        // block ends the blocking before setCurrentRow, whose signal is wanted.
        QSignalBlocker b(m_liste);
        for (const Versammlungen::TeilnehmerEintrag& t : Versammlungen::teilnehmerListe(m_db, m_onr, m_vernr)) {
            auto* item = new QListWidgetItem(t.text, m_liste);
            // The participant's number travels with the item, so the lookup does not depend on the
            // row position.
            item->setData(Qt::UserRole, t.nr);
        }
    }
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
    // Covers the empty list, where no signal comes. Otherwise it is a second pass for the same
    // participant, which finds the answers cached and merely rebuilds the panels.
    ListBox1Click();
}

// value() returns a default for an index out of range, so an unknown panel or column gives nullptr
// instead of an invalid access.
QCheckBox* TVerAuswertungDlg::feld(int panel, int spalte) const { return m_felder.value(panel).value(spalte); }

void TVerAuswertungDlg::ListBox1Click()
{
    QListWidgetItem* i = m_liste->currentItem();
    // 0 stands for no participant; nothing is loaded for it, and panelsZeigen then finds an empty
    // list and shows no panels.
    m_gezeigt = i ? i->data(Qt::UserRole).toInt() : 0;
    m_entscheidung->setText(i ? i->text() : QString());
    // Loaded once per participant. Reading again on a later visit would overwrite clicks that are
    // not saved yet.
    if (m_gezeigt != 0 && !m_antworten.contains(m_gezeigt))
        m_antworten.insert(m_gezeigt, Versammlungen::antworten(m_db, m_onr, m_vernr, m_gezeigt));
    panelsZeigen();
}

void TVerAuswertungDlg::panelsZeigen()
{
    // The parent of a row's first box is its frame; deleting that takes the label and all four
    // boxes along and removes the frame from the layout. The pointers in m_felder then dangle,
    // hence the clear right after.
    for (const QList<QCheckBox*>& zeile : m_felder)
        if (!zeile.isEmpty())
            delete zeile.first()->parentWidget();
    m_felder.clear();
    const QList<Versammlungen::Antwort> liste = m_antworten.value(m_gezeigt);
    const char* const texte[] = {"Ja", "Nein", "Enthaltung", "nicht anwesend"};
    for (int p = 0; p < liste.size(); ++p) {
        auto* panel = new QFrame(m_panels);
        panel->setObjectName(QStringLiteral("Panel%1").arg(p));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedHeight(66);
        auto* pl = new QVBoxLayout(panel);
        auto* name = new QLabel(liste[p].name, panel);
        QFont f = name->font();
        f.setBold(true);
        name->setFont(f);
        pl->addWidget(name);
        auto* boxen = new QHBoxLayout;
        QList<QCheckBox*> zeile;
        // The column number ties together the texts, the value cast to Feld and the an arrays here
        // and in klick: 0 Ja, 1 Nein, 2 Enthaltung, 3 nicht anwesend. A change of order must be
        // made in all of them.
        for (int s = 0; s < 4; ++s) {
            auto* b = new QCheckBox(QString::fromUtf8(texte[s]), panel);
            b->setObjectName(QStringLiteral("DBCheckBox%1").arg(s + 1));
            boxen->addWidget(b);
            zeile << b;
            const auto feldArt = static_cast<Versammlungen::Feld>(s);
            // clicked, unlike toggled, is not emitted by setChecked, so klick can reset the boxes
            // without calling itself.
            connect(b, &QCheckBox::clicked, this, [this, p, feldArt] { klick(p, feldArt); });
        }
        boxen->addStretch();
        pl->addLayout(boxen);
        m_felder << zeile;
        // With the stretch alone count() is 1 and the first panel goes to index 0, the second to
        // index 1, so panels keep the order of the answers.
        m_panelLayout->insertWidget(m_panelLayout->count() - 1, panel);
    }
    // the boxes show the stored choice
    for (int p = 0; p < liste.size(); ++p) {
        const Versammlungen::Antwort& a = liste[p];
        const bool an[] = {a.ja, a.nein, a.enthaltung, a.nichtAnwesend};
        for (int s = 0; s < 4; ++s)
            m_felder[p][s]->setChecked(an[s]);
    }
}

// Qt has already flipped the clicked box when this runs. klicken settles the new state of the
// answer, and all four boxes are then set from it, so they show the cached answer and not the raw
// click.
void TVerAuswertungDlg::klick(int panel, Versammlungen::Feld f)
{
    QList<Versammlungen::Antwort>& liste = m_antworten[m_gezeigt];
    if (panel < 0 || panel >= liste.size())
        return;
    Versammlungen::klicken(liste[panel], f);
    const Versammlungen::Antwort& a = liste[panel];
    const bool an[] = {a.ja, a.nein, a.enthaltung, a.nichtAnwesend};
    for (int s = 0; s < 4; ++s)
        m_felder[panel][s]->setChecked(an[s]);
}

// Writes the participants that were shown at least once, as only these are in m_antworten. If a
// save throws, neither commit nor accept is reached, and the window stays open with its answers.
void TVerAuswertungDlg::BitBtn1Click()
{
    UnitOfWork uow(m_db);
    for (auto it = m_antworten.begin(); it != m_antworten.end(); ++it)
        Versammlungen::antwortenSpeichern(m_db, it.value());
    uow.commit();
    accept();
}

}
