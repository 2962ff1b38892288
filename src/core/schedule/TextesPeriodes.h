#pragma once
// Textes qui reviennent dans chaque échéancier : dates "dd/MM/yyyy" des jours,
// libellés des mois entiers ("mars 2020"), petits entiers. Ceux d'une année
// sont écrits une fois pour tout le programme et jamais libérés : les tables
// les copient et les jettent sans allocation ni compteur partagé. Au-delà de
// quelques siècles d'années écrites, ou hors des années à quatre chiffres,
// le texte est fait à la demande, le même.
#include <QString>

namespace TextesPeriodes {
// "dd/MM/yyyy" d'une date valide, le texte de TexteDate.
QString Date(int annee, int mois, int jour);
// Nom du mois, un blanc, l'année : le libellé d'un mois entier.
QString Mois(int annee, int mois);
// QString::number(valeur).
QString Entier(int valeur);
}
