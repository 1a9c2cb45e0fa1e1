/*
 * Carries out the folder commands of the evidence archive. Each command first refuses selections
 * it cannot work on, then asks through a dialog or confirmation, changes the database in a unit of
 * work and finally brings the tree model into line. The result is the folder to select afterwards,
 * or nothing when the command was refused or cancelled. The model is updated after the database so
 * that the view does not run ahead of what is stored.
 */
#include "correspondence/Ordnerbefehle.h"

#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "correspondence/OrdnerbaumModell.h"

namespace domv {

namespace {
constexpr int kAlle = OrdnerbaumModell::kAlle;

void hinweis(const QString& text)
{
    MsgDlg(text, MsgKind::Information);
}

bool gefragt(const QString& text)
{
    // Closing the box in any way other than Yes counts as a refusal.
    return MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
}
}

Ordnerbefehle::Ordnerbefehle(Database& db, OrdnerbaumModell& modell, OrdnerDialoge& dialoge)
    : m_db(db)
    , m_modell(modell)
    , m_dialoge(dialoge)
    , m_baum(db, Ordnerbaum::Art::Archiv)
{
}

std::optional<int> Ordnerbefehle::umbenennen(int auswahl)
{
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("<alle> kann nicht umbenannt werden. Wählen Sie einen anderen Ordner aus."));
        return std::nullopt;
    }
    m_dialoge.umbenennen(Ordnerbaum::Art::Archiv, auswahl, m_modell);
    // The selection is returned whatever happened in the dialog, since renaming does not change
    // the number.
    return auswahl;
}

std::optional<int> Ordnerbefehle::neuerOrdner(int auswahl)
{
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("In <alle> kann kein Ordner angelegt werden."));
        return std::nullopt;
    }
    // The selection may be the group or one of its folders: 10003 and 10000 both lead to group
    // 10000.
    const int gruppe = Ordnerbaum::gruppeVon(auswahl);
    const std::optional<QString> name = m_dialoge.neuerOrdner(m_modell.name(gruppe));
    if (!name)
        return std::nullopt;
    // The number is fetched after the dialog, so it reflects the table at the moment of inserting
    // rather than when the dialog opened.
    const int nr = m_baum.naechsterOrdner(gruppe);
    if (nr == 0) {
        MsgDlg(QStringLiteral("In der Hauptgruppe ") + m_modell.name(gruppe)
                   + QStringLiteral(" können keine weiteren Ordner angelegt werden (höchstens 9999 Ordner je Hauptgruppe)."),
               MsgKind::Warning);
        return std::nullopt;
    }
    m_baum.einfuegen(nr, *name);
    m_modell.ordnerHinzufuegen(nr, *name);
    return nr;
}

std::optional<int> Ordnerbefehle::neueHauptgruppe(int auswahl)
{
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("In <alle> kann kein Ordner angelegt werden. Bitte anderen Ordner auswählen."));
        return std::nullopt;
    }
    const auto namen = m_dialoge.neueHauptgruppe();
    if (!namen)
        return std::nullopt;
    const int gruppe = m_baum.naechsteHauptgruppe();
    {
        // The outer unit holds both inserts together; the units inside einfuegen() join it. A
        // group thus never gets stored without its first folder.
        UnitOfWork uow(m_db);
        m_baum.einfuegen(gruppe, namen->first);
        m_baum.einfuegen(gruppe + 1, namen->second);
        uow.commit();
    }
    // Group before folder: ordnerHinzufuegen() looks the group up in the model and does nothing if
    // it is not there yet.
    m_modell.gruppeHinzufuegen(gruppe, namen->first);
    m_modell.ordnerHinzufuegen(gruppe + 1, namen->second);
    return gruppe + 1;
}

Ordnerbefehle::Bestand Ordnerbefehle::bestand(int von, int bis) const
{
    // Counts the records in a range of folders and how many of them are on the portal. A single
    // folder is asked for with von equal to bis, a group with its full range.
    Query q(m_db, QStringLiteral("select Count(NR) as ANZ, sum(iif(IMWEB=1, 1, 0)) from NACHWEIS "
                                 "where (ARCHIV_TREE_NR>=:INRVON and ARCHIV_TREE_NR<=:INRBIS)"));
    q.bind(QStringLiteral("INRVON"), von);
    q.bind(QStringLiteral("INRBIS"), bis);
    q.exec();
    Bestand b;
    if (q.next()) {
        b.anzahl = q.value(0).toInt();
        // Over no rows Count gives 0 but sum gives null, which is read as 0 here.
        b.imPortal = q.value(1).isNull() ? 0 : q.value(1).toInt();
    }
    return b;
}

QString Ordnerbefehle::portalHinweis(const Bestand& b) const
{
    // An empty text lets the callers insert the hint into their question without a condition of
    // their own.
    if (b.imPortal == 0)
        return {};
    return QStringLiteral("Davon sind ") + QString::number(b.imPortal)
           + QStringLiteral(" im Internetportal veröffentlicht: sie werden beim nächsten Start der Portalanwendung "
                            "aus dem Portal entfernt und dann gelöscht.")
           + QStringLiteral("\r\r");
}

// Documents on the portal must first be removed there: those records go to the
// upload program, which deletes them after the removal.
void Ordnerbefehle::nachweiseEntfernen(int von, int bis)
{
    // The two statements split the range by IMWEB, so every record is either marked for removal or
    // deleted, not both. No unit of work is opened here; the callers supply one that also covers
    // the folder rows.
    const SqlParams p{{QStringLiteral("INDEXVON"), von}, {QStringLiteral("INDEXBIS"), bis}};
    m_db.execute(QStringLiteral("update NACHWEIS set PORTALSTATUS=4, SYNC=1 "
                                "where (ARCHIV_TREE_NR>=:INDEXVON and ARCHIV_TREE_NR<=:INDEXBIS) and IMWEB=1"),
                 p);
    // The null test is needed because IMWEB<>1 is not true for null in SQL, and such records would
    // otherwise remain.
    m_db.execute(QStringLiteral("delete from NACHWEIS where (ARCHIV_TREE_NR>=:INDEXVON and ARCHIV_TREE_NR<=:INDEXBIS) "
                                "and (IMWEB is null or IMWEB<>1)"),
                 p);
}

std::optional<int> Ordnerbefehle::ordnerLoeschen(int auswahl)
{
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("<alle> kann nicht gelöscht werden."));
        return std::nullopt;
    }
    const int gruppe = Ordnerbaum::gruppeVon(auswahl);
    // A group is not left without folders: deleting its last one deletes the group too. If 20001
    // is the only folder of 20000, both rows go. That is refused when 20000 is also the last
    // group, as the archive needs at least one group with a folder.
    const bool letzterOrdner = m_baum.anzahlOrdner(gruppe) <= 1;
    if (letzterOrdner && m_baum.anzahlHauptgruppen() <= 1) {
        hinweis(QStringLiteral("Mindestens eine Hauptgruppe mit einem Ordner ist erforderlich. Löschen nicht möglich."));
        return std::nullopt;
    }
    // Read now, while the node still exists, for use in the question.
    const QString ordner = m_modell.name(auswahl);
    const Bestand b = bestand(auswahl, auswahl);
    // An empty folder is deleted without asking.
    if (b.anzahl > 0
        && !gefragt(QStringLiteral("Es sind noch ") + QString::number(b.anzahl) + QStringLiteral(" Nachweise/Dokumente in ") + ordner
                    + QStringLiteral(" vorhanden") + QStringLiteral("\r\r")
                    + QStringLiteral("Diese werden gelöscht. (Sie könnten vor dem Löschen in einen anderen Ordner verschoben werden).")
                    + QStringLiteral("\r\r") + portalHinweis(b) + QStringLiteral("Sind Sie sicher, dass Sie ") + ordner
                    + QStringLiteral(" löschen wollen?")))
        return std::nullopt;
    {
        // Records and folder rows go in one unit, so a folder does not vanish while its records
        // stay behind unmarked.
        UnitOfWork uow(m_db);
        if (b.anzahl > 0)
            nachweiseEntfernen(auswahl, auswahl);
        m_baum.ordnerLoeschen(auswahl);
        if (letzterOrdner)
            m_baum.ordnerLoeschen(gruppe);
        uow.commit();
    }
    m_modell.entfernen(auswahl);
    if (letzterOrdner)
        m_modell.entfernen(gruppe);
    // Prefers a folder in the same group. When the group went as well the result is 0, and the
    // first folder of the whole tree is taken, or "<alle>" if there is none.
    const int naechster = m_modell.ersterOrdner(gruppe);
    if (naechster)
        return naechster;
    const std::vector<OrdnerZeile> rest = m_modell.ordner();
    return rest.empty() ? kAlle : rest.front().nr;
}

std::optional<int> Ordnerbefehle::hauptgruppeLoeschen(int auswahl)
{
    if (m_baum.anzahlHauptgruppen() < 2) {
        hinweis(QStringLiteral("Mindestens eine Hauptgruppe ist erforderlich. Löschen nicht möglich."));
        return std::nullopt;
    }
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("<alle> kann nicht gelösccht werden. Bitte anderen Ordner auswählen."));
        return std::nullopt;
    }
    const int gruppe = Ordnerbaum::gruppeVon(auswahl);
    // The last possible folder number, for example 29999 for group 20000. The range starts at the
    // group's own number, so records filed directly under it are counted and removed too.
    const int bis = gruppe + Ordnerbaum::kGruppenschritt - 1;
    const QString name = m_modell.name(gruppe);
    const Bestand b = bestand(gruppe, bis);
    if (b.anzahl > 0
        && !gefragt(QString::number(b.anzahl) + QStringLiteral(" Nachweise/Dokumente in ") + name + QStringLiteral(" vorhanden")
                    + QStringLiteral("\r\r") + QStringLiteral("Diese werden gelöscht!") + QStringLiteral("\r\r") + portalHinweis(b)
                    + QStringLiteral("Sind Sie sicher, dass Sie ") + name + QStringLiteral(" löschen wollen?")))
        return std::nullopt;
    {
        UnitOfWork uow(m_db);
        if (b.anzahl > 0)
            nachweiseEntfernen(gruppe, bis);
        m_baum.gruppeLoeschen(gruppe);
        uow.commit();
    }
    // Removes the group with its folders from the model in one step, matching the range delete in
    // the table. As no sibling folder can be left, the selection moves to the first folder of the
    // tree.
    m_modell.entfernen(gruppe);
    const std::vector<OrdnerZeile> rest = m_modell.ordner();
    return rest.empty() ? kAlle : rest.front().nr;
}

std::optional<int> Ordnerbefehle::dokumenteVerschieben(int auswahl)
{
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("Aus <alle> kann nicht verschoben werden. Bitte anderen Ordner auswählen."));
        return std::nullopt;
    }
    const std::optional<OrdnerZeile> ziel = m_dialoge.verschieben(Ordnerbaum::Art::Archiv, auswahl);
    if (!ziel)
        return std::nullopt;
    {
        UnitOfWork uow(m_db);
        // Moves every record of exactly this folder number. Selecting a group's own number does
        // not include the records of its folders. Only the folder number changes; the portal marks
        // are left alone.
        m_db.execute(QStringLiteral("update nachweis set ARCHIV_TREE_NR=:NEUNR where ARCHIV_TREE_NR=:OLDNR"),
                     {{QStringLiteral("NEUNR"), ziel->nr}, {QStringLiteral("OLDNR"), auswahl}});
        uow.commit();
    }
    hinweis(QStringLiteral("Die Dokumente/Nachweise aus Ordner ") + m_modell.name(auswahl) + QStringLiteral(" wurden in den Ordner ")
            + ziel->bez + QStringLiteral(" verschoben."));
    // The selection stays on the source folder, here and in inAnderesArchiv(), instead of
    // following the records to the target.
    return auswahl;
}

// Moves a single record, found by its own number. The selected folder serves only the dialog and
// the message, and the update does not check that the record lies in it.
std::optional<int> Ordnerbefehle::inAnderesArchiv(int auswahl, int nachweisNr)
{
    // A number of 0 or below means that the list has no current record.
    if (nachweisNr <= 0) {
        hinweis(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
        return std::nullopt;
    }
    if (auswahl == kAlle) {
        hinweis(QStringLiteral("Bitte einen Ordner auswählen (nicht <alle>)."));
        return std::nullopt;
    }
    const std::optional<OrdnerZeile> ziel = m_dialoge.verschieben(Ordnerbaum::Art::Archiv, auswahl);
    if (!ziel)
        return std::nullopt;
    {
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("update NACHWEIS set ARCHIV_TREE_NR=:NEUNR where NR=:INR"),
                     {{QStringLiteral("NEUNR"), ziel->nr}, {QStringLiteral("INR"), nachweisNr}});
        uow.commit();
    }
    hinweis(QStringLiteral("Der Nachweis aus Ordner ") + m_modell.name(auswahl) + QStringLiteral(" wurde in den Ordner ") + ziel->bez
            + QStringLiteral(" verschoben.") + QStringLiteral("\r\r")
            + QStringLiteral("Hinweis: Rechtsklick in der Baumansicht und \"Ordner verschieben in...\" wählen, um alle alle Dokumente "
                             "eines Ordners zu verschieben."));
    return auswahl;
}

}
