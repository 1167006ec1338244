list(APPEND SERVICES_TESTS
  services/HttpTest.cpp
  services/LocalPlatformSdkTest.cpp
  services/PlovinarServerTest.cpp
  services/SettingsTest.cpp
)
