-- The credit customers' contact numbers are protected as the members' telephones are: written
-- through FN_ZA010MS_03 and read through FN_ZA010MS_04. The numbers stored in clear so far are
-- protected in place; an empty one stays as it is. (The column's declared length is not
-- enforced by SQLite and takes the protected form as it is.)
UPDATE KB010MS SET TEL_NO = FN_ZA010MS_03(TEL_NO)
 WHERE TEL_NO <> '' AND SUBSTR(TEL_NO, 1, 4) NOT IN ('ZP2:', 'ZP1:', 'ZE1:');
