#pragma once
#include <QString>
#include <array>

namespace domv {

// The rules of the account picker that need no window: the selection types (which
// classes a caller is offered and accepts), the tree of account groups, and the
// texts with which the chart of accounts refuses to create, change or delete an
// account of a class.
namespace KontoAuswahl {

constexpr int kAnzahlArten = 31; // selection types 0 to 30
constexpr int kKnotenUnveraendert = -1;

// One group of the tree: its caption, the node above it (-1 for a top node), the
// classes it lists and the class a new account of the group gets (-1: none here).
struct Knoten {
    const char* caption;
    int eltern;
    int klasseVon;
    int klasseBis;
    int neueKlasse;
};
constexpr int kAnzahlKnoten = 12;
constexpr int kKnotenBetriebsausgaben = 1;
constexpr int kKnotenEinnahmen = 2;
constexpr int kKnotenBanken = 4;
constexpr int kKnotenRuecklagenA = 5;
constexpr int kKnotenBewohner = 8;
constexpr int kKnotenEigentuemer = 9;
constexpr int kKnotenKreditoren = 11;
const std::array<Knoten, kAnzahlKnoten>& knoten();
// A group with children passes the selection to its first child.
int auswahlKnoten(int knoten);
// "Kontenliste" aside: the parent's caption, " - " and the node's, or a top node alone.
QString knotenBeschriftung(int knoten);
// The refusal of "Neu" on a node that takes no new accounts; empty otherwise.
QString neuAblehnung(int knoten);

// The class condition of the list view for a selection type: a constant piece of
// the select, empty for all classes.
QString listenBedingung(int art);
// The tree node shown for the type (kKnotenUnveraendert: the user's).
int typKnoten(int art);
// The check of OK while the tree view shows: empty when the account is accepted,
// else the refusal text.
QString klassePruefen(int art, int klasse, int knr, bool mitRuecklagenPosition);
// Which filters the list view offers for the type.
bool zeigtLieferantenFilter(int art);
bool zeigtPersonenFilter(int art);

// Refusals of the chart of accounts by class; empty when the class allows it.
QString loeschenAblehnung(int klasse);
// The classes changed elsewhere: the text, the note that they cannot be changed
// here and the question whether a DATEV account is to be linked instead.
QString aendernAblehnung(int klasse);
// The list-view note before a new account switches to the tree.
QString neuInListenansicht();

}
}
