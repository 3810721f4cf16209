-- The division titles database: the divisions of the master specification
-- that section numbers begin with, with their English and French titles.
-- The build turns this file into DivnTitl.db (see make_titles_db.py); the
-- programs read that file and never write it.
CREATE TABLE Titles (
  CatalogID INTEGER NOT NULL,   -- catalogue number
  SubCatalog INTEGER NOT NULL,  -- sub-catalogue number
  Division TEXT NOT NULL,       -- the first two digits of a section number
  ETitle TEXT NOT NULL,         -- English title
  FTitle TEXT NOT NULL          -- French title
);
INSERT INTO Titles VALUES (1, 0, '01', 'General Requirements', 'Exigences générales');
INSERT INTO Titles VALUES (1, 0, '02', 'Site Work', 'Travaux d''emplacement');
INSERT INTO Titles VALUES (1, 0, '03', 'Concrete', 'Béton');
INSERT INTO Titles VALUES (1, 0, '04', 'Masonry', 'Maçonnerie');
INSERT INTO Titles VALUES (1, 0, '05', 'Metals', 'Métaux');
INSERT INTO Titles VALUES (1, 0, '06', 'Wood and Plastics', 'Bois et plastiques');
INSERT INTO Titles VALUES (1, 0, '07', 'Thermal and Moisture Protection', 'Isolation thermique et protection contre l''humidité');
INSERT INTO Titles VALUES (1, 0, '08', 'Doors and Windows', 'Portes et fenêtres');
INSERT INTO Titles VALUES (1, 0, '09', 'Finishes', 'Revêtements de finition');
INSERT INTO Titles VALUES (1, 0, '10', 'Specialties', 'Produits spéciaux');
INSERT INTO Titles VALUES (1, 0, '11', 'Equipment', 'Équipements');
INSERT INTO Titles VALUES (1, 0, '12', 'Furnishings', 'Ameublement');
INSERT INTO Titles VALUES (1, 0, '13', 'Special Construction', 'Constructions spéciales');
INSERT INTO Titles VALUES (1, 0, '14', 'Conveying Systems', 'Systèmes de transport');
INSERT INTO Titles VALUES (1, 0, '15', 'Mechanical', 'Mécanique');
INSERT INTO Titles VALUES (1, 0, '16', 'Electrical', 'Électricité');
