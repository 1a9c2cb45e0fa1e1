/*
 * Offers the agenda, the attendance list and the ballot paper of the current meeting for printing.
 * The three click handlers call drucken with a report type and a print mode; drucken gathers the
 * rows, the two check box options and the house text and packs them into a binder for
 * berichtDrucken. House and meeting number are read from the shared AktuelleVersammlung at the
 * time of printing, whereas the heading in the window is fixed when it is built.
 */
#include "settlements/ui/TVerDruckDlg.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/Versammlungen.h"
#include "settlements/Versammlungsberichte.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace domv {

TVerDruckDlg::TVerDruckDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("VerDruckDlg"));
    setWindowTitle(QStringLiteral("Berichte drucken"));
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    bar->addStretch();
    auto* frage = new QLabel(QStringLiteral("Bitte wählen Sie den Bericht aus der gedruckt werden soll:"), this);
    auto* kopf = new QLabel(AktuelleVersammlung::instanz().titelzeile, this);
    kopf->setObjectName(QStringLiteral("KopfLabel"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);

    const char* const namen[] = {"btnTagOrd", "btnAnwLis", "btnStiZet"};
    const char* const texte[] = {"Ausdruck Tagesordnung", "Ausdruck Anwesenheitsliste", "Ausdruck Stimmzettel"};
    // Names, texts and actions belong together by index, so a new report needs an entry at the
    // same place in all three arrays and a higher loop limit.
    const std::function<void()> aktionen[] = {[this] { btnTagOrdClick(); }, [this] { btnAnwLisClick(); }, [this] { btnStiZetClick(); }};
    auto* raster = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QStringLiteral("%1.").arg(i + 1), this);
        b->setObjectName(QString::fromLatin1(namen[i]));
        b->setFixedWidth(48);
        // QDialog would otherwise let these buttons become its default button, and Enter could
        // start a print.
        b->setAutoDefault(false);
        auto* t = new QPushButton(QString::fromUtf8(texte[i]), this);
        t->setObjectName(QString::fromLatin1(namen[i]) + QStringLiteral("Label"));
        t->setFlat(true);
        t->setAutoDefault(false);
        t->setStyleSheet(QStringLiteral("text-align: left"));
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, aktionen[i]));
        // The text button only clicks the numbered one, so both go through the same guarded
        // action.
        connect(t, &QPushButton::clicked, b, &QPushButton::click);
        raster->addWidget(b, i, 0);
        raster->addWidget(t, i, 1);
    }
    raster->setColumnStretch(1, 1);
    m_beschreibung = new QCheckBox(QStringLiteral("Beschreibungstext zu den Themen soll gedruckt werden"), this);
    m_beschreibung->setObjectName(QStringLiteral("cbBeschreibung"));
    m_nurAbstimmung = new QCheckBox(QStringLiteral("Nur Themen drucken über die abgestimmt wird"), this);
    m_nurAbstimmung->setObjectName(QStringLiteral("cbNurAbstimmung"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(frage);
    lay->addWidget(kopf);
    lay->addSpacing(10);
    lay->addLayout(raster);
    lay->addSpacing(10);
    lay->addWidget(m_beschreibung);
    lay->addWidget(m_nurAbstimmung);
    lay->addStretch();
    lay->addWidget(new QLabel(QStringLiteral(" Auswertungen drucken"), this));
    // The screen margin matters only on small screens: 1366 by 768 leaves the minimum at 638 by
    // 445, while 640 by 480 lowers it to 600 by 420.
    const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(638, schirm.width() - 40), std::min(445, schirm.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TVerDruckDlg"), this);

    // Stands as the default and can be replaced after construction. drucken calls it without a
    // check, so it must hold something callable.
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    connect(zurueck, &QPushButton::clicked, this, [this] { accept(); });
}

void TVerDruckDlg::drucken(const QString& typ, int druckmodus)
{
    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    // Mode 0 leaves the mode of the shared meeting as the last other print set it.
    if (druckmodus != 0)
        a.druckmodus = druckmodus;
    // Agenda and ballot paper share one row source; the last argument is true only for mode 3, the
    // ballot paper.
    auto rows = std::make_shared<report::ReportRows>(
        typ == Versammlungsberichte::kAnwesenheitsliste ? Versammlungsberichte::anwesenheitsliste(m_db, a.onr, a.vernr)
                                                         : Versammlungsberichte::tagesordnung(m_db, a.onr, a.vernr, druckmodus == 3));
    Versammlungsberichte::Optionen o;
    o.beschreibung = m_beschreibung->isChecked();
    o.nurAbstimmung = m_nurAbstimmung->isChecked();
    QString haus;
    Query q(m_db, QStringLiteral("select OBEZ, OSTR, OPLZORT from VERSAMMLUNG where ONR = :ONR and VERNR = :VERNR"));
    q.bind(QStringLiteral("ONR"), a.onr);
    q.bind(QStringLiteral("VERNR"), a.vernr);
    q.exec();
    // The columns are read by position, so the loop depends on the select list above. Blank parts
    // drop out together with their comma: "A", blank and "C" give "A, C". Without a meeting row
    // the text stays empty.
    if (q.next()) {
        QStringList teile;
        for (int i = 0; i < 3; ++i)
            if (!q.value(i).toString().trimmed().isEmpty())
                teile << q.value(i).toString().trimmed();
        haus = teile.join(QStringLiteral(", "));
    }
    const QString titel = a.titelzeile;
    // Everything is captured by value, so the binder works after drucken has returned and keeps
    // the options as ticked at the click. The report gets a raw pointer to the rows, which the
    // captured shared_ptr keeps alive.
    berichtDrucken(typ, [rows, o, titel, haus, druckmodus](report::Report& r) {
        r.setDataSource(Versammlungsberichte::kQuelle, rows.get());
        r.setVariable(QStringLiteral("Versammlung"), titel);
        r.setVariable(QStringLiteral("Haus"), haus);
        // the attendance list prints without the item rules
        if (druckmodus != 0)
            Versammlungsberichte::bandregeln(r, druckmodus, o);
    });
}

// Mode 1 is stored in the shared meeting and passed to bandregeln for the item rules.
void TVerDruckDlg::btnTagOrdClick() { drucken(Versammlungsberichte::kTagesordnung, 1); }
// Mode 0 skips both the storing of the mode and bandregeln, so the two check boxes have no effect
// on this list.
void TVerDruckDlg::btnAnwLisClick() { drucken(Versammlungsberichte::kAnwesenheitsliste, 0); }
// Mode 3 also changes how the rows are fetched, not just the item rules.
void TVerDruckDlg::btnStiZetClick() { drucken(Versammlungsberichte::kStimmzettel, 3); }

}
