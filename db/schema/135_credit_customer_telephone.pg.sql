-- The credit customers' contact numbers are protected as the members' telephones are: written
-- through FN_ZA010MS_03 and read through FN_ZA010MS_04 (the desks' right, see 105 and 133), so
-- the column takes the protected form. The numbers stored in clear so far are protected in
-- place; an empty one stays as it is.
ALTER TABLE KB010MS ALTER COLUMN TEL_NO TYPE VARCHAR(400);

UPDATE KB010MS SET TEL_NO = FN_ZA010MS_03(TEL_NO)
 WHERE TEL_NO <> '' AND NOT (starts_with(TEL_NO, 'ZP2:') OR starts_with(TEL_NO, 'ZP1:') OR starts_with(TEL_NO, 'ZE1:'));
