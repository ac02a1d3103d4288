// Opens a judge's seat link in chromium, taps marks and Send, and prints what the page showed, one JSON
// line a step. Usage: node judge_page.mjs CHROMIUM PROFILE_DIR URL MARK... [--shots DIR]
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? args.splice(shotsAt, 2)[1] : null;
const [chromium, profile, url, ...marks] = args;
const say = (o) => console.log(JSON.stringify(o));

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: false, // the flags below say --headless themselves
  userDataDir: profile,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  timeout: 60000,
});
try {
  const page = await browser.newPage();
  page.setDefaultTimeout(20000);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('link').textContent === 'Connected');
  await page.waitForSelector('#keypad button[data-mark="0"]:not([disabled])');
  say({ step: 'open', judge: await page.$eval('#judge', (e) => e.textContent),
        entry: await page.$eval('#number', (e) => e.textContent),
        title: await page.$eval('#title', (e) => e.textContent),
        keys: await page.$$eval('#keypad button', (b) => b.map((x) => x.textContent)) });
  for (const mark of marks) {
    await page.click(`#keypad button[data-mark="${mark}"]`);
    say({ step: 'tap', mark, display: await page.$eval('#display', (e) => e.textContent) });
  }
  if (shots) await page.screenshot({ path: `${shots}/judge-390x844-typed.png` });
  await page.click('#send');
  await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('Sent:'));
  say({ step: 'sent', message: await page.$eval('#message', (e) => e.textContent),
        display: await page.$eval('#display', (e) => e.textContent) });
  if (shots) {
    await page.screenshot({ path: `${shots}/judge-390x844.png` });
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    await page.screenshot({ path: `${shots}/judge-1024x768.png` });
  }
  // Stays until the test says the entry's score is stored.
  await page.waitForFunction(() => document.getElementById('message').textContent === 'Score stored',
                             { timeout: 30000 });
  say({ step: 'stored' });
  if (shots) {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
    await page.screenshot({ path: `${shots}/judge-390x844-stored.png` });
  }
} finally {
  await browser.close();
}
