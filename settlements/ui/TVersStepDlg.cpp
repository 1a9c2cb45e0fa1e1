#include "settlements/ui/TVersStepDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/Beschluesse.h"
#include "settlements/Versammlungen.h"
#include "settlements/Versammlungsberichte.h"
#include "settlements/ui/TVerAuswertungDlg.h"
#include "settlements/ui/TVerDruckDlg.h"
#include "settlements/ui/TVerListeDlg.h"
#include "settlements/ui/TVersThemenDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kKeineVersammlung = QStringLiteral("Es wurde für dieses Objekt noch keine Versammlung eingetragen.");
const QString kKeineThemen = QStringLiteral("Es sind keine Themen zur Abstimmung ausgewählt, daher kann keine Auswertung erfolgen. "
                                            "Klicken Sie auf Punkt 2 und wählen Themen zur Abstimmung aus.");
}

TVersStepDlg::TVersStepDlg(Database& db, int onr, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_onr(onr)
{
    setObjectName(QStringLiteral("VersStepDlg"));
    setWindowTitle(QStringLiteral("Assistent für WEG-Versammlungen"));
    auto* bar = new QHBoxLayout;
    QPushButton* fertig = Fensterteile::barButton(bar, this, QStringLiteral("dxOKBtn"), QStringLiteral("&Fertig"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_kopf = new QLabel(this);
    m_kopf->setObjectName(QStringLiteral("KopfLabel"));
    QFont f = m_kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_kopf->setFont(f);
    m_haus = new QLabel(this);
    m_haus->setObjectName(QStringLiteral("HausLabel"));
    m_ort = new QLabel(this);
    m_ort->setObjectName(QStringLiteral("OrtLabel"));

    const char* const namen[] = {"btnNeu", "btnThemen", "btnAusdrucke", "btnAuswertung", "btnAusDruck", "btnImportBeschluss"};
    const char* const texte[] = {"Versammlung neu erstellen oder auswählen", "Themen der Versammlung erstellen", "Ausdrucke",
                                 "Stimmzettel auswerten", "Auswertung drucken", "Themen in die Beschlusssammlung übernehmen"};
    const std::function<void()> aktionen[] = {[this] { btnNeuClick(); },      [this] { btnThemenClick(); },
                                              [this] { btnAusdruckeClick(); }, [this] { btnAuswertungClick(); },
                                              [this] { btnAusDruckClick(); },  [this] { btnImportBeschlussClick(); }};
    auto* schritte = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        m_schritt[i] = new QPushButton(QStringLiteral("%1.").arg(i + 1), this);
        m_schritt[i]->setObjectName(QString::fromLatin1(namen[i]));
        m_schritt[i]->setFixedWidth(48);
        m_schritt[i]->setAutoDefault(false);
        auto* text = new QPushButton(QString::fromUtf8(texte[i]), this);
        text->setObjectName(QString::fromLatin1(namen[i]) + QStringLiteral("Label"));
        text->setFlat(true);
        text->setAutoDefault(false);
        text->setStyleSheet(QStringLiteral("text-align: left"));
        connect(m_schritt[i], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, aktionen[i]));
        connect(text, &QPushButton::clicked, m_schritt[i], &QPushButton::click);
        schritte->addWidget(m_schritt[i], i, 0);
        schritte->addWidget(text, i, 1);
    }
    m_nurAbgestimmt = new QCheckBox(QStringLiteral("nur Themen drucken über die abgestimmt wurde"), this);
    m_nurAbgestimmt->setObjectName(QStringLiteral("cbNurAbgestimmt"));
    schritte->addWidget(m_nurAbgestimmt, 4, 2);
    schritte->setColumnStretch(2, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_kopf);
    lay->addWidget(m_haus);
    lay->addWidget(m_ort);
    lay->addSpacing(12);
    lay->addLayout(schritte);
    lay->addStretch();
    lay->addWidget(new QLabel(QStringLiteral(" Schalter 1 bis 6 klicken"), this));
    const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(704, schirm.width() - 40), std::min(526, schirm.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TVersStepDlg"), this);

    versammlungsliste = [this] {
        TVerListeDlg d(m_db, this);
        return d.exec() == QDialog::Accepted;
    };
    themen = [this] {
        TVersThemenDlg d(m_db, this);
        return d.exec() == QDialog::Accepted;
    };
    ausdrucke = [this] {
        TVerDruckDlg d(m_db, this);
        return d.exec() == QDialog::Accepted;
    };
    stimmzettel = [this] {
        TVerAuswertungDlg d(m_db, this);
        return d.exec() == QDialog::Accepted;
    };
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    connect(fertig, &QPushButton::clicked, this, [this] { accept(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(424); });

    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    a = {};
    const QVariant hoechste = m_db.scalar(QStringLiteral("select max(VERNR) from VERSAMMLUNG where ONR = :ONR"), {{QStringLiteral("ONR"), m_onr}});
    if (hoechste.isValid() && !hoechste.isNull()) {
        a.onr = m_onr;
        a.vernr = hoechste.toInt();
        VersammlungAnzeigen();
    } else {
        keineVersammlung();
    }
}

void TVersStepDlg::keineVersammlung()
{
    m_kopf->clear();
    m_ort->clear();
    m_haus->setText(kKeineVersammlung);
    for (int i = 1; i <= 4; ++i)
        m_schritt[i]->setEnabled(false);
    m_nurAbgestimmt->setEnabled(false);
}

void TVersStepDlg::VersammlungAnzeigen()
{
    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    Query q(m_db, QStringLiteral("select VERART, OSTR, OPLZORT, VERBEZ, VERSTR, VERPLZORT, VERDAT, VERZEIT from VERSAMMLUNG "
                                 "where VERNR = :VERNR and ONR = :ONR"));
    q.bind(QStringLiteral("VERNR"), a.vernr);
    q.bind(QStringLiteral("ONR"), a.onr);
    q.exec();
    if (!q.next()) {
        keineVersammlung();
        return;
    }
    auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
    m_kopf->setText(QStringLiteral("%1. %2 Eigentümerversammlung der WEG").arg(a.vernr).arg(t(0)));
    a.titelzeile = Versammlungen::titelzeile(Versammlungen::lesen(m_db, a.onr, a.vernr));
    m_haus->setText(t(1) + QStringLiteral(" in ") + t(2));
    QString ort = !t(3).isEmpty() && !t(4).isEmpty() ? t(3) + QStringLiteral(", ") + t(4)
                                                     : (!t(3).isEmpty() ? t(3) : t(4)) + QStringLiteral(" in ") + t(5);
    ort += u' ';
    if (!q.isNull(6))
        ort += QStringLiteral("am ") + q.value(6).toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ';
    if (!q.isNull(7))
        ort += QStringLiteral("um ") + q.value(7).toTime().toString(QStringLiteral("hh:mm")) + QStringLiteral(" Uhr");
    m_ort->setText(ort);
    for (int i = 1; i <= 3; ++i)
        m_schritt[i]->setEnabled(true);
    const bool stimmen = m_db.scalar(QStringLiteral("select count(*) from VERERG where VERNR = :VERNR and ONR = :ONR"),
                                     {{QStringLiteral("VERNR"), a.vernr}, {QStringLiteral("ONR"), a.onr}})
                             .toInt()
        > 0;
    m_schritt[4]->setEnabled(stimmen);
    m_nurAbgestimmt->setEnabled(stimmen);
}

void TVersStepDlg::btnNeuClick()
{
    const bool ok = versammlungsliste();
    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    if (ok && a.vernr > 0) {
        VersammlungAnzeigen();
        return;
    }
    // the current meeting may have been deleted in the list
    if (a.vernr > 0 && Versammlungen::nummerFrei(m_db, a.onr, a.vernr)) {
        a = {};
        keineVersammlung();
    } else if (a.vernr > 0) {
        VersammlungAnzeigen();
    }
}

void TVersStepDlg::btnThemenClick()
{
    if (themen()) {
        m_schritt[2]->setEnabled(true);
        m_schritt[3]->setEnabled(true);
    }
}

void TVersStepDlg::btnAusdruckeClick() { ausdrucke(); }

bool TVersStepDlg::themenZurAbstimmung()
{
    const AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    if (m_db.scalar(QStringLiteral("select count(*) from VERTHEMEN where ONR = :ONR and VERNR = :VERNR and ABSTIMMUNG = 'J'"),
                    {{QStringLiteral("ONR"), a.onr}, {QStringLiteral("VERNR"), a.vernr}})
            .toInt()
        > 0)
        return true;
    MsgDlg(kKeineThemen, MsgKind::Information);
    return false;
}

void TVersStepDlg::btnAuswertungClick()
{
    if (!themenZurAbstimmung())
        return;
    if (stimmzettel()) {
        m_schritt[4]->setEnabled(true);
        m_nurAbgestimmt->setEnabled(true);
    }
}

void TVersStepDlg::btnAusDruckClick()
{
    if (!themenZurAbstimmung())
        return;
    AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    a.druckmodus = 4;
    auto rows = std::make_shared<report::ReportRows>(Versammlungsberichte::auswertung(m_db, a.onr, a.vernr));
    Versammlungsberichte::Optionen o;
    o.nurAbstimmung = m_nurAbgestimmt->isChecked();
    const QString titel = a.titelzeile;
    berichtDrucken(Versammlungsberichte::kAuswertung, [rows, o, titel](report::Report& r) {
        r.setDataSource(Versammlungsberichte::kQuelle, rows.get());
        r.setVariable(QStringLiteral("Versammlung"), titel);
        Versammlungsberichte::bandregeln(r, 4, o);
    });
}

void TVersStepDlg::btnImportBeschlussClick()
{
    const AktuelleVersammlung& a = AktuelleVersammlung::instanz();
    if (MsgDlg(QStringLiteral("Sollen die Themen der Versammlung, die mit der Option \"Thema in die Beschlusssammlung übernehmen\" "
                              "gespeichert wurden, in die Beschlusssammlung übernommen werden? (Bereits übernommene werden aktualisiert)"),
               MsgKind::Information, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    if (a.vernr <= 0 || !Beschluesse::themenMarkiert(m_db, a.onr, a.vernr))
        return;
    const Beschluesse::Uebernahme u = Beschluesse::themenUebernehmen(m_db, a.onr, a.vernr);
    if (!u.ohneThema.isEmpty())
        MsgDlg(QStringLiteral("Die Tagesordnungspunkte %1 haben keine Kurzbeschreibung und wurden nicht übernommen.")
                   .arg(u.ohneThema.join(QStringLiteral(", "))),
               MsgKind::Information);
    MsgDlg(QStringLiteral("Die ausgewählten Tagesordnungspunkte wurden in die Beschlusssammlung übernommen."), MsgKind::Information);
}

}
