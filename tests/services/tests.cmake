# No tests for the services yet; add them with list(APPEND SERVICES_TESTS services/FileTest.cpp).
