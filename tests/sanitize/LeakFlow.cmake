# The whole flow of the game under LeakSanitizer, in the address-sanitizer build only.
add_test(NAME LeakFlow
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/LeakFlow.sh $<TARGET_FILE:kestran-sim> ${KESTRAN_GAME_DIR})
set_tests_properties(LeakFlow PROPERTIES LABELS sanitize TIMEOUT 900)
