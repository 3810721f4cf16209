#!/usr/bin/env python3
"""Writes the master SGML document the demonstration projects are built
from: a dozen sections over several divisions, in English and French.

  make_master.py OUT.sgm
"""
import sys

# (division number, English title, French title, sections)
# section: (number, English title, French title, [(article EN, article FR, [(para EN, para FR)])])
DIVISIONS = [
    ("01", "General Requirements", "Exigences g&eacute;n&eacute;rales", [
        ("01110", "Summary of Work", "R&eacute;sum&eacute; des travaux", [
            ("Work Covered by Contract Documents", "Travaux vis&eacute;s par les documents contractuels",
             [("Work of this Contract comprises the construction of a community centre.",
               "Les travaux vis&eacute;s comprennent la construction d'un centre communautaire.")]),
            ("Work Sequence", "Ordre d'ex&eacute;cution",
             [("Construct Work in stages to keep the premises in use.",
               "Ex&eacute;cuter les travaux par &eacute;tapes afin de garder les lieux en service.")])]),
        ("01355", "Waste Management and Disposal", "Gestion et &eacute;limination des d&eacute;chets", [
            ("Definitions", "D&eacute;finitions",
             [("Waste audit: a survey of the waste the Work will produce.",
               "V&eacute;rification des d&eacute;chets : relev&eacute; des d&eacute;chets produits.")]),
            ("Storage, Handling and Protection", "Entreposage, manutention et protection",
             [("Sort waste into separate bins on site.", "Trier les d&eacute;chets dans des bacs distincts.")])]),
        ("01450", "Quality Control", "Contr&ocirc;le de la qualit&eacute;", [
            ("Inspection", "Inspection",
             [("Allow the Consultant access to the Work at all times.",
               "Donner en tout temps au Consultant l'acc&egrave;s aux travaux.")])]),
    ]),
    ("03", "Concrete", "B&eacute;ton", [
        ("03100", "Concrete Forming and Accessories", "Coffrages et accessoires", [
            ("Materials", "Mat&eacute;riaux",
             [("Formwork: plywood, smooth faced.", "Coffrages : contreplaqu&eacute; &agrave; face lisse.")])]),
        ("03300", "Cast-in-Place Concrete", "B&eacute;ton coul&eacute; en place", [
            ("Mixes", "M&eacute;langes",
             [("Compressive strength at 28 days: 30 MPa.", "R&eacute;sistance &agrave; la compression &agrave; 28 jours : 30 MPa.")]),
            ("Curing", "M&ucirc;rissement",
             [("Cure exposed surfaces for seven days.", "Faire m&ucirc;rir les surfaces expos&eacute;es pendant sept jours.")])]),
    ]),
    ("05", "Metals", "M&eacute;taux", [
        ("05120", "Structural Steel", "Charpente m&eacute;tallique", [
            ("Shop Drawings", "Dessins d'atelier",
             [("Submit shop drawings sealed by an engineer.", "Soumettre des dessins d'atelier scell&eacute;s par un ing&eacute;nieur.")])]),
        ("05500", "Metal Fabrications", "&Eacute;l&eacute;ments m&eacute;talliques fa&ccedil;onn&eacute;s", [
            ("Finishes", "Finitions",
             [("Galvanize exterior steel.", "Galvaniser l'acier ext&eacute;rieur.")])]),
    ]),
    ("07", "Thermal and Moisture Protection", "Isolation thermique et &eacute;tanch&eacute;it&eacute;", [
        ("07210", "Building Insulation", "Isolants thermiques", [
            ("Installation", "Mise en place",
             [("Fit insulation closely around openings.", "Ajuster l'isolant autour des ouvertures.")])]),
        ("07920", "Joint Sealants", "Produits d'&eacute;tanch&eacute;it&eacute; pour joints", [
            ("Preparation", "Pr&eacute;paration",
             [("Clean joint surfaces before sealing.", "Nettoyer les surfaces des joints avant le scellement.")])]),
    ]),
    ("09", "Finishes", "Finitions", [
        ("09250", "Gypsum Board", "Plaques de pl&acirc;tre", [
            ("Application", "Pose",
             [("Apply board with long edges across supports.", "Poser les plaques perpendiculairement aux appuis.")])]),
        ("09650", "Resilient Flooring", "Rev&ecirc;tements de sol souples", [
            ("Maintenance Materials", "Mat&eacute;riaux d'entretien",
             [("Provide two boxes of spare tiles.", "Fournir deux bo&icirc;tes de carreaux de rechange.")])]),
        ("09910", "Painting", "Peinturage", [
            ("Site Conditions", "Conditions de mise en &oelig;uvre",
             [("Paint only when surfaces are dry and above 10 degrees.",
               "Peindre seulement lorsque les surfaces sont s&egrave;ches et &agrave; plus de 10 degr&eacute;s.")])]),
    ]),
]


def section(number, eng, fr, articles):
    out = [f'<sect id="s{number}">',
           f'<header><no>{number}</no><title><eng>{eng}</eng><fr>{fr}</fr></title></header>',
           '<sectcon>', '<aprvldt>2004-06-30</aprvldt>',
           f'<sndesc><text><eng>This section specifies {eng.lower()}.</eng>'
           f'<fr>La pr&eacute;sente section porte sur : {fr}.</fr></text></sndesc>',
           '<general>']
    for a_eng, a_fr, paras in articles:
        out.append(f'<para><title><eng>{a_eng}</eng><fr>{a_fr}</fr></title>')
        for p_eng, p_fr in paras:
            out.append(f'<SubPara><text><eng>{p_eng}</eng><fr>{p_fr}</fr></text></SubPara>')
        out.append('</para>')
    out.append('<SpecNote><text><eng>Edit this section to suit the project.</eng>'
               '<fr>Adapter la pr&eacute;sente section au projet.</fr></text></SpecNote>')
    out += ['</general>', '</sectcon>', '</sect>']
    return out


def main():
    lines = ['<!DOCTYPE kvt>', '<kvt>',
             '<front><pubttl><eng>Demonstration master</eng><fr>Ma&icirc;tre de d&eacute;monstration</fr></pubttl></front>']
    for number, eng, fr, sections in DIVISIONS:
        lines.append(f'<div id="d{number}"><header><no>{number}</no><title><eng>{eng}</eng><fr>{fr}</fr></title></header>')
        for s in sections:
            lines += section(*s)
        lines.append('</div>')
    lines += ['<bm><glossary>Terms</glossary></bm>', '</kvt>', '']
    with open(sys.argv[1], 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(lines))


if __name__ == '__main__':
    main()
